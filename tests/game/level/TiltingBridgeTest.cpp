// The tilting bridge on a real engine: the deck follows the right wheel's
// distance past the hinge, clamped to the first 19 units, and keeps its tilt
// when the wheels have left the switch.
#include <cmath>

#include "PropFixture.h"
#include "game/level/BridgeRotateController.h"

using namespace dw;

namespace {

class TiltingBridge : public dwtest::PropFixture {
protected:
    void SetUp() override {
        BuildTrack({{-60, -20}, {200, -20}});
        bridge = Place("BridgeRotateController", {0, 0, 0});
        rotate = Find<BridgeRotateController>(bridge, "Switch");
        h->Step();
    }
    float DeckAngle() const {
        float a = rotate->G_SkewBridge->transform()->localEulerAngles().z;
        return a > 180 ? a - 360 : a;
    }
    GameObject* bridge = nullptr;
    BridgeRotateController* rotate = nullptr;
};

struct TiltCase {
    float wheelX;   // world x of the right wheel; the hinge is at 0
    float clamped;  // the offset that counts
};

TEST_F(TiltingBridge, TheTiltFollowsTheWheelOverTheFirstNineteenUnitsOnly) {
    GameObject* w = LoneWheel(PropControl::kRightWheel, {-30, 5, 0});
    rotate->wheelR = w;
    // The kind's own reach and lift (the level template tunes them to its deck).
    rotate->maxReach = 19;
    rotate->liftRange = 5.53f;
    const TiltCase cases[] = {{-3, 0}, {0, 0}, {4.75f, 4.75f}, {9.5f, 9.5f}, {19, 19}, {25, 19}, {60, 19}};
    float last = 1e9f;
    for (const auto& c : cases) {
        w->transform()->setPosition({c.wheelX, 5, 0});
        rotate->FollowWheel();
        EXPECT_NEAR(rotate->clampedOffset, c.clamped, 1e-4) << c.wheelX;
        const float height = c.clamped / 19 * 5.53f - 2.68f;
        EXPECT_NEAR(rotate->targetHeight, height, 1e-4) << c.wheelX;
        EXPECT_NEAR(rotate->targetPoint->localPosition().y, height, 1e-4);
        // The deck (its hinge at local 0, 0.52) points at the target (19, height).
        const float want = std::atan2(std::fabs(height - 0.52f), 19.0f) * 180 / 3.14159265f;
        EXPECT_NEAR(rotate->tiltAngle, want, 1e-3) << c.wheelX;
        EXPECT_NEAR(DeckAngle(), -want, 1e-3) << c.wheelX;
        if (c.clamped > 0 && c.clamped < 19) {
            EXPECT_NE(rotate->tiltAngle, last) << "moves while the wheel is within reach";
        }
        last = rotate->tiltAngle;
    }
}

TEST_F(TiltingBridge, ItTracksWhileAWheelIsInTheSwitchAndKeepsItsTiltAfter) {
    GameObject* w = LoneWheel(PropControl::kRightWheel, {-30, 0, 0});
    rotate->wheelR = w;
    const float startAngle = DeckAngle();
    MoveWheel(w, {5, 0, 0});
    EXPECT_TRUE(rotate->isTracking);
    EXPECT_EQ(int(Sounds("track_change").size()), 1) << "the switch clicks as the right wheel comes in";
    const float at5 = DeckAngle();
    EXPECT_NE(at5, startAngle);
    MoveWheel(w, {15, 0, 0});
    const float at15 = DeckAngle();
    EXPECT_GT(at15, at5) << "rising towards level as the wheel goes on";
    MoveWheel(w, {60, 0, 0});
    EXPECT_FALSE(rotate->isTracking);
    h->Step(5);
    EXPECT_NEAR(DeckAngle(), at15, 1e-4) << "no wheel in the switch: the deck stays as it was";
    // Something that is not a wheel does not move it.
    GameObject* crate = LoneWheel("Crate", {60, 0, 0});
    MoveWheel(crate, {3, 0, 0});
    EXPECT_FALSE(rotate->isTracking);
    EXPECT_EQ(int(Sounds("track_change").size()), 1);
}

}  // namespace
