// The four control steps every prop takes and gives the digger back by, on a
// real digger: hold, release, the engine hand-back and the landing hand-back;
// and how props recognise the digger's wheels.
#include "PropFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/level/AutoSpringBridge.h"

using namespace dw;

namespace {

// Takes a real digger with PropControl's Hold and checks each way of giving it back. While held,
// its controller is AnimatorController; Release and EngineHandBack then choose by the fingers on
// the screen, while LandingHandBack waits for ground contact and ends in InertiaController. SetUp
// puts the digger on a flat road at height 0, and tests that need speed call DriveABit first. The
// last test runs without any digger.
class PropControlSteps : public dwtest::PropFixture {
protected:
    void SetUp() override {
        BuildTrack({{-60, 0}, {200, 0}});
        ASSERT_NE(SpawnDigger("车1", {0, 0, 0}), nullptr);
    }
    // The finger stays down afterwards, so a Hold that follows takes the digger in mid-drive,
    // until Lift is called.
    void DriveABit() {
        HoldRight();
        h->StepSeconds(1);
    }
};

TEST_F(PropControlSteps, HoldFreezesTheDiggerAndTakesItFromTheChild) {
    DriveABit();
    // Without real speed here, the zero velocity after Hold would prove nothing.
    ASSERT_GT(body()->velocity().x, 2);
    PropControl::Hold(digger);
    EXPECT_EQ(controller(), ControllerType::AnimatorController);
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);
    EXPECT_EQ(body()->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(body()->velocity().x, 0);
    EXPECT_TRUE(wheel(0)->freezeRotation());
    EXPECT_TRUE(wheel(1)->freezeRotation());
    // The finger from DriveABit is still down during this second, so a held touch must not move
    // the digger either.
    const float x = bodyX();
    h->StepSeconds(1);
    EXPECT_NEAR(bodyX(), x, 0.02f) << "it stays where it was taken";
    // Touches do nothing while a prop has it.
    Lift();
    Down(0, LeftEdge());
    EXPECT_EQ(controller(), ControllerType::AnimatorController);

    PropControl::Hold(digger, false);
    // Set by hand to something other than Idle, so a Hold that still went to Idle would show.
    digger->_state = PlayerAniState::Handbrake;
    PropControl::Hold(digger, false);
    EXPECT_EQ(digger->_state, PlayerAniState::Handbrake) << "a hold without the Idle step leaves the state";
}

// One row: how many fingers are down when Release is called, and the controller expected straight
// after it.
struct Fingers {
    const char* name;
    int down;
    ControllerType after;
};
class ReleaseWithFingers : public PropControlSteps, public ::testing::WithParamInterface<Fingers> {};

TEST_P(ReleaseWithFingers, ReleaseDrivesOnWithExactlyOneFingerDown) {
    PropControl::Hold(digger);
    h->StepSeconds(0.5f);
    // The fingers go down while the digger is held, so Release finds them already there. With two,
    // they land at x 1100 and 1140.
    for (int f = 0; f < GetParam().down; ++f) Down(f, {float(1100 + 40 * f), 360});
    PropControl::Release(digger);
    EXPECT_EQ(body()->constraints(), RigidbodyConstraints2D::None);
    EXPECT_FALSE(wheel(0)->freezeRotation());
    EXPECT_FALSE(wheel(1)->freezeRotation());
    EXPECT_EQ(controller(), GetParam().after);
    const float x = bodyX();
    h->StepSeconds(1);
    if (GetParam().after == ControllerType::PlayerController) EXPECT_GT(bodyX(), x + 1) << "drives on towards the finger";
    else EXPECT_NEAR(bodyX(), x, 0.1f) << "waits for the next touch";
}

// The lambda turns each row's name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fingers, ReleaseWithFingers,
                         ::testing::Values(Fingers{"None", 0, ControllerType::NoneController},
                                           Fingers{"One", 1, ControllerType::PlayerController},
                                           Fingers{"Two", 2, ControllerType::NoneController}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropControlSteps, EngineHandBackGivesTheDiggerBackAfterTheEngineStarts) {
    digger->PlayEngineSound(3);
    PropControl::Hold(digger, false);
    HoldRight();
    const float t0 = Time::time();
    PropControl::EngineHandBack(digger);
    EXPECT_EQ(Sounds("engine_start").size(), 1u);
    EXPECT_EQ(body()->constraints(), RigidbodyConstraints2D::None) << "the body is free at once";
    // The two waits bracket the 0.8 s delay by 0.05 s on each side, about three frames, so frame
    // rounding cannot flip the result.
    h->StepUntil([&] { return Time::time() >= t0 + 0.75f; });
    EXPECT_EQ(controller(), ControllerType::AnimatorController) << "not before 0.8 s";
    h->StepUntil([&] { return Time::time() >= t0 + 0.85f; });
    EXPECT_EQ(controller(), ControllerType::PlayerController) << "a finger was down: it drives on";
}

TEST_F(PropControlSteps, LandingHandBackWaitsForTheWheelToTouchDown) {
    // Up in the air, taken.
    digger->G_CarBody->transform()->setPosition({0, 4, 0});
    PropControl::Hold(digger);
    // Hold froze the position too, and the digger could not fall. Only rotation stays locked, so
    // it comes down level.
    body()->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    PropControl::FreeWheels(digger);
    // Lets physics notice that the digger has left the road; a LandingHandBack that still found it
    // on the ground would hand back at once, as in the next test.
    StepPhysics(2);
    PropControl::LandingHandBack(digger);
    EXPECT_TRUE(landing()->isOpen);
    EXPECT_EQ(controller(), ControllerType::AnimatorController) << "still in the air";
    EXPECT_TRUE(RunUntil([&] { return controller() != ControllerType::AnimatorController; }, 3));
    EXPECT_EQ(controller(), ControllerType::InertiaController);
    EXPECT_FALSE(landing()->isOpen);
    EXPECT_FALSE(Sounds("truck_down").empty());
}

// Nothing is stepped between LandingHandBack and the checks, so the hand-back and its thud must
// happen inside the call itself.
TEST_F(PropControlSteps, ALandingHandBackOnTheGroundHandsBackAtOnce) {
    // A digger already down again would otherwise wait for a touch that never comes.
    PropControl::Hold(digger);
    const size_t thuds = Sounds("truck_down").size();  // the first touch down when it was set on the track
    PropControl::LandingHandBack(digger);
    EXPECT_EQ(controller(), ControllerType::InertiaController);
    EXPECT_FALSE(landing()->isOpen);
    EXPECT_EQ(Sounds("truck_down").size(), thuds + 1);
}

TEST_F(PropControlSteps, OnlyTheDiggersWheelsSetAPropOff) {
    // A spring bridge whose right trigger lies on the road: a crate rolling into it does nothing.
    auto* bridge = Place("AutoSpringBridge", {20, 0.68f, 0});
    GameObject* crate = GameObject::Create("Crate");
    // 2.5 to the right of the bridge's root and above the road, so the crate falls onto the right
    // trigger.
    crate->transform()->setPosition({22.5f, 3, 0});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<CircleCollider2D>()->setRadius(0.5f);
    auto* right = bridge->transform()->Find("R_boxcollider2d")->gameObject()->GetComponent<AutoSpringBridge>();
    h->StepSeconds(1.5f);
    // A trigger that takes the digger clears isReady, so true here means the crate started
    // nothing.
    EXPECT_TRUE(right->isReady);
    EXPECT_NE(controller(), ControllerType::AnimatorController);
    EXPECT_TRUE(PairedTriggers::IsLeftTrigger(bridge->transform()->Find("L_boxcollider2d")->gameObject()));
    EXPECT_FALSE(PairedTriggers::IsLeftTrigger(right->gameObject()));
    EXPECT_FALSE(PropControl::IsWheel(crate->GetComponent<Collider2D>()));
    // The digger's wheel list holds the left wheel at 0 and the right one at 1.
    EXPECT_TRUE(PropControl::IsRightWheel(digger->wheels[1]->GetComponent<Collider2D>()));
    EXPECT_TRUE(PropControl::IsLeftWheel(digger->wheels[0]->GetComponent<Collider2D>()));
}

// A plain TEST with no fixture, so no scene or digger exists. The void calls pass simply by
// returning, the two queries must answer false for null, and the paired triggers are given empty
// arguments.
TEST(PropControlWithoutDigger, EveryStepTakesNoDiggerQuietly) {
    PropControl::Hold(nullptr);
    PropControl::Release(nullptr);
    PropControl::EngineHandBack(nullptr);
    PropControl::LandingHandBack(nullptr);
    PropControl::ResumeWithOneFinger(nullptr);
    EXPECT_FALSE(PropControl::WheelOnSomething(nullptr));
    EXPECT_FALSE(PropControl::IsWheel(nullptr));
    PairedTriggers::Arm({}, {}, true);
    PairedTriggers::DisarmBoth({}, {});
}

}  // namespace
