// The level digger's physics as a child feels it, on real Box2D with the
// template's masses, drags, suspension and the project's fixed step: its speed
// on the flat, rolling out, the steepest slope of the levels, sharp crests,
// braking to turn round and getting free when wedged.
#include <algorithm>

#include "DrivingFixture.h"

using namespace dw;

namespace {

class Tuning : public dwtest::DrivingFixture {
protected:
    void Hold() { Down(0, RightEdge()); }
    void Lift() { Up(0); }
    float vx() const { return body()->velocity().x; }
    // Steps until the body is past `x` or `seconds` ran out; tracks the worst tilt on the way.
    bool DriveTo(float x, float seconds) {
        return h->StepUntil([&] {
            worstTilt = std::max(worstTilt, std::fabs(tilt()));
            return bodyX() > x;
        }, int(seconds * 60));
    }
    float worstTilt = 0;
};

TEST_F(Tuning, OnTheFlatItReachesALivelyButSteadySpeed) {
    BuildTrack({{-60, 0}, {400, 0}});
    ASSERT_NE(SpawnDigger(), nullptr);
    Hold();
    h->StepSeconds(1);
    EXPECT_GT(vx(), 2.5f) << "going within a second";
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 4 * 60; ++i) {
        h->Step();
        lo = std::min(lo, vx());
        hi = std::max(hi, vx());
    }
    EXPECT_GT(lo, 3.0f);
    EXPECT_LT(hi, 5.5f) << "no faster than a child can follow";
    EXPECT_LT(hi - lo, 1.0f) << "a steady speed, not surges";
    EXPECT_LT(worstTilt, 10);

    const float released = bodyX();
    Lift();
    EXPECT_TRUE(h->StepUntil([&] { return std::fabs(vx()) < 0.2f; }, 8 * 60)) << "it rolls to a stop";
    EXPECT_GT(bodyX() - released, 1) << "it rolls out, it does not stop dead";
    EXPECT_LT(bodyX() - released, 14);
}

TEST_F(Tuning, ItClimbsTheSteepestSlopeOfTheLevels) {
    // 25 degrees over 6 units of rise, between two flats, as steep as the levels get.
    const float run = 6 / std::tan(25 * 3.14159265f / 180);
    BuildTrack({{-60, 0}, {6, 0}, {6 + run, 6}, {200, 6}});
    ASSERT_NE(SpawnDigger(), nullptr);
    Hold();
    EXPECT_TRUE(DriveTo(6 + run + 4, 10)) << "stuck on the slope at x " << bodyX();
    EXPECT_LT(worstTilt, 40);
}

TEST_F(Tuning, ItStaysOnItsWheelsOverTheSharpestCrestAndDip) {
    // A crest and a dip a little sharper than any in the levels, taken at full speed.
    BuildTrack({{-60, 0}, {10, 0}, {14, 1.5f}, {16, 1.5f}, {20, 0}, {24, -1.5f}, {26, -1.5f}, {30, 0}, {200, 0}});
    ASSERT_NE(SpawnDigger(), nullptr);
    Hold();
    EXPECT_TRUE(DriveTo(45, 20));
    EXPECT_LT(worstTilt, 45) << "it must never come near tipping over";
}

TEST_F(Tuning, HoldingTheOtherSideAtFullSpeedBrakesAndTurnsItRound) {
    BuildTrack({{-200, 0}, {200, 0}});
    ASSERT_NE(SpawnDigger(), nullptr);
    Hold();
    h->StepSeconds(2.5f);
    ASSERT_GT(vx(), 3);
    Up(0);
    Down(0, LeftEdge());
    EXPECT_EQ(digger->_state, PlayerAniState::Handbrake);
    h->StepSeconds(1.5f);
    EXPECT_LT(vx(), -0.5f) << "driving left a moment later";
    h->StepSeconds(1.5f);
    EXPECT_LT(vx(), -2.5f);
}

TEST_F(Tuning, TurnedOverAChildHoldingRightIsDrivingAgainSoon) {
    BuildTrack({{-60, 0}, {200, 0}});
    ASSERT_NE(SpawnDigger(), nullptr);
    digger->G_CarBody->transform()->setPosition({0, 2.6f, 0});
    digger->G_CarBody->transform()->setLocalEulerAngles({0, 0, 180});
    Hold();
    h->StepSeconds(2);
    ASSERT_GT(std::fabs(tilt()), 150) << "on its roof, the wheels spinning in the air";
    EXPECT_TRUE(DriveTo(6, 9)) << "still on its roof at x " << bodyX();
    EXPECT_LT(std::fabs(tilt()), 20);
}

}  // namespace
