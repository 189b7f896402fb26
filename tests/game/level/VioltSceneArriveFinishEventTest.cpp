// The arrival line, with a real digger on real Box2D: the balloons float up
// one after another with six "balloon_fly" 0.3 s apart, the digger is taken
// out of the child's hands and driven on to the stop line (for every body,
// however slowly it crossed), no torque is added while its wheels turn at
// 250 degrees per second or more, and a digger held by a prop sets nothing off.
#include <cmath>

#include "LevelFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/level/VioltSceneArriveFinishEvent.h"

using namespace dw;

namespace {

class Arrival : public dwtest::LevelFixture {
protected:
    static constexpr float kLineX = 12;
    static constexpr float kStopX = kLineX + 16;  // where the stop line stands in the levels

    void Build(const std::string& body = "车1", float lineX = kLineX) {
        BuildScene();
        SpawnDigger(body, {0, 0, 0});
        ASSERT_NE(digger, nullptr);
        auto* line = GameObject::Create("ArriveFinish");
        line->layer = 12;
        line->SetActive(false);
        line->transform()->setPosition({lineX, 0, 0});
        auto* box = line->AddComponent<BoxCollider2D>();
        box->setIsTrigger(true);
        box->setSize({0.6f, 8});
        box->setOffset({0, 4});
        arrive = line->AddComponent<VioltSceneArriveFinishEvent>();
        for (int i = 0; i < 8; ++i) {
            auto* b = GameObject::Create("Balloon" + std::to_string(i));
            b->transform()->SetParent(line->transform(), false);
            b->transform()->setLocalPosition({-2.5f + 0.7f * float(i), 0.5f, 0});
            arrive->G_BalloonArray.push_back(b);
        }
        line->SetActive(true);
        h->Step();
    }
    float RightWheelX() const { return digger->wheels[1]->transform()->position().x; }
    float BalloonY(int i) const { return arrive->G_BalloonArray[size_t(i)]->transform()->localPosition().y; }
    // Drives right until the right wheel is over the line; returns the game time of the crossing.
    float DriveOver() {
        Down(0, RightEdge());
        EXPECT_TRUE(h->StepUntil([&] { return VioltSceneArriveFinishEvent::IsMove; }, 20 * 60)) << "never crossed, at " << RightWheelX();
        return Time::time();
    }
    VioltSceneArriveFinishEvent* arrive = nullptr;
};

TEST_F(Arrival, BalloonsFloatUpOneAfterAnotherWithSixWhooshes) {
    Build();
    const float crossed = DriveOver();
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController);
    EXPECT_EQ(digger->dircation, 0);
    const float delays[8] = {0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 1.0f};
    float firstMove[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    h->StepUntil([&] {
        for (int i = 0; i < 8; ++i)
            if (firstMove[i] < 0 && BalloonY(i) > 0.5f + 1e-4f) firstMove[i] = Time::time() - crossed;
        return Time::time() - crossed > 3.2f;
    });
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(firstMove[i], delays[i], 0.06f) << "balloon " << i << " let go";
        EXPECT_FLOAT_EQ(BalloonY(i), 20) << "balloon " << i << " floats up to 20";
    }
    const auto whooshes = Sounds("balloon_fly");
    ASSERT_EQ(whooshes.size(), 6u);
    for (size_t i = 0; i < whooshes.size(); ++i) {
        EXPECT_EQ(whooshes[i].op, "PlaySound");
        EXPECT_NEAR(whooshes[i].gt - whooshes[0].gt, 0.3f * float(i), 0.02f) << "whoosh " << i;
    }
    EXPECT_NEAR(whooshes[0].gt, crossed, 0.05f);
}

TEST_F(Arrival, ADiggerHeldByAPropReleasesNoBalloons) {
    Build();
    digger->_ControllerState = ControllerType::AnimatorController;  // a bridge has it
    GameObject* wheel = Wheel("轮_R", {0, 20, 0});
    MoveTo(wheel, {kLineX, 1, 0});
    Seconds(2);
    EXPECT_FALSE(VioltSceneArriveFinishEvent::IsMove);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(BalloonY(i), 0.5f) << "balloon " << i;
    EXPECT_TRUE(Sounds("balloon_fly").empty());
    // The same wheel crossing a free digger's line does set it off.
    digger->_ControllerState = ControllerType::NoneController;
    MoveTo(wheel, {0, 20, 0});
    MoveTo(wheel, {kLineX, 1, 0});
    EXPECT_TRUE(VioltSceneArriveFinishEvent::IsMove);
}

TEST_F(Arrival, OnlyTheRightWheelCountsForTheLine) {
    Build();
    GameObject* wheel = Wheel("轮_L", {0, 20, 0});
    MoveTo(wheel, {kLineX, 1, 0});
    EXPECT_FALSE(VioltSceneArriveFinishEvent::IsMove);
}

TEST_F(Arrival, NoTorqueWhileTheWheelsTurnAt250DegreesPerSecondOrMore) {
    Build();
    LiftIntoTheAir();
    digger->_ControllerState = ControllerType::AnimatorController;
    // How fast the wheels turn one physics step after being spun, with and without the drive.
    auto after = [&](bool driving, float spin) {
        VioltSceneArriveFinishEvent::IsMove = driving;
        SpinWheels(spin);
        StepPhysics(2);  // the first step reads the spin, the second acts on it
        return wheel(1)->angularVelocity();
    };
    // Rolling right is turning clockwise: negative degrees per second.
    const float coastFast = after(false, -260), driveFast = after(true, -260);
    EXPECT_NEAR(driveFast, coastFast, 0.5f) << "above the limit the auto-drive stays out";
    const float coastSlow = after(false, -200), driveSlow = after(true, -200);
    EXPECT_LT(driveSlow, coastSlow - 5) << "below the limit it rolls the wheels on to the right";
    const float coastJustOver = after(false, -251), driveJustOver = after(true, -251);
    EXPECT_NEAR(driveJustOver, coastJustOver, 0.5f) << "just over the limit it stays out too";
}

TEST_F(Arrival, ALevelStartedAfterALeftDriveIsNotDrivenOn) {
    VioltSceneArriveFinishEvent::IsMove = true;  // the child left a level on the way to the stop line
    Build();
    const float x = bodyX();
    Seconds(2);
    EXPECT_FALSE(VioltSceneArriveFinishEvent::IsMove);
    EXPECT_NEAR(bodyX(), x, 0.05f) << "the new level's digger drove off by itself";
}

class ArrivalDrive : public Arrival, public ::testing::WithParamInterface<const char*> {};

// The child may let go on the line or keep pressing: either way the digger gets to the stop line.
TEST_P(ArrivalDrive, CarriesTheDiggerToTheStopLine) {
    Build(GetParam());
    DriveOver();
    Up(0);
    float worst = 0;
    EXPECT_TRUE(h->StepUntil([&] {
        worst = std::max(worst, std::fabs(tilt()));
        return RightWheelX() >= kStopX;
    }, 15 * 60)) << GetParam() << " stopped at " << RightWheelX();
    EXPECT_LT(worst, 30) << "it reared up";
}

TEST_P(ArrivalDrive, CarriesADiggerThatOnlyCreptOverTheLine) {
    // The line just ahead of the right wheel: a tap's worth of driving takes it over at a crawl.
    Build(GetParam(), 0);
    const float lineX = RightWheelX() + 0.5f;
    arrive->transform()->setPosition({lineX, 0, 0});
    StepPhysics(2);
    Down(0, RightEdge());
    ASSERT_TRUE(h->StepUntil([&] { return VioltSceneArriveFinishEvent::IsMove; }, 5 * 60));
    Up(0);
    EXPECT_LT(std::fabs(body()->velocity().x), 2.5f) << "it should cross slowly";
    EXPECT_TRUE(h->StepUntil([&] { return RightWheelX() >= lineX + 16; }, 20 * 60)) << GetParam() << " stopped at " << RightWheelX();
}

INSTANTIATE_TEST_SUITE_P(Bodies, ArrivalDrive, ::testing::Values("车1", "车2", "车3", "车4", "车5", "车6", "车7", "车8", "车9"),
                         [](const auto& info) { return "body" + std::string(info.param).substr(std::string("车").size()); });

}  // namespace
