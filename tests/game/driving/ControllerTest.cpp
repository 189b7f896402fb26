// The digger controller on real Box2D: who drives after each touch, the side a
// finger chooses, two fingers, the wheel-speed thresholds, the handbrake,
// staying upright and getting unstuck.
#include "DrivingFixture.h"
#include "engine/anim/Animator.h"

using namespace dw;

namespace {

// Starts each test with a digger standing on a flat track from x -60 to 200, in NoneController and
// Idle with touch driving allowed, then gives it fingers, wheel speeds or poses and reads back its
// fields, wheels, animators and sounds. Down() and Up() each run one frame after injecting the
// finger, so the checks after them see the controller's answer. Where exact wheel speeds matter,
// the body is first frozen in the air. Several tests loop over cases on one digger, so each pass
// has to reset what the last one changed.
class Controller : public dwtest::DrivingFixture {
protected:
    void SetUp() override {
        BuildTrack({{-60, 0}, {200, 0}});
        // A fatal failure in SetUp keeps gtest from running the test body, which is why the tests
        // use digger without a null check.
        ASSERT_NE(SpawnDigger(), nullptr);
    }
};

// Gives failures a readable state. One side of each comparison is wrapped in std::string, because
// EXPECT_EQ on two const char* would compare the pointers and not the text.
const char* Name(ControllerType t) { return NameOf(t); }

TEST_F(Controller, EachControllerTypeAnswersAFingerDownAndAFingerUp) {
    struct Row {
        ControllerType type, afterDown, afterUp;
    };
    using C = ControllerType;
    // Only PlayerController changes on a finger up, and only AnimatorController ignores a finger
    // down. NoneController, for example, goes to PlayerController on the down, is put back by
    // hand, and then stays NoneController on the up.
    const Row rows[] = {
        {C::DefultController, C::PlayerController, C::DefultController},
        {C::NoneController, C::PlayerController, C::NoneController},
        {C::PlayerController, C::PlayerController, C::InertiaController},
        {C::AnimatorController, C::AnimatorController, C::AnimatorController},
        {C::InertiaController, C::PlayerController, C::InertiaController},
        {C::SystemController, C::PlayerController, C::SystemController},
    };
    for (const Row& r : rows) {
        digger->_ControllerState = r.type;
        Down(0, RightEdge());
        EXPECT_EQ(Name(digger->_ControllerState), std::string(Name(r.afterDown))) << "finger down in " << Name(r.type);
        // Set again because the finger down may have changed it; the up has to be judged from
        // r.type too.
        digger->_ControllerState = r.type;
        Up(0);
        EXPECT_EQ(Name(digger->_ControllerState), std::string(Name(r.afterUp))) << "finger up in " << Name(r.type);
        digger->_ControllerState = ControllerType::NoneController;
        h->Step();
    }
}

TEST_F(Controller, EachControllerTypeSetsDirectionAndWheelDragEveryFrame) {
    struct Row {
        ControllerType type;
        float dircation;   // after a frame that starts with dircation = 1
        float wheelDrag;   // linear drag of the wheels, -1: left as it was (3)
    };
    using C = ControllerType;
    // PlayerController is left out because its direction comes from a finger; it is checked after
    // the loop. InertiaController turns direction 1 into 0 and drag 3 into 2, while
    // AnimatorController leaves both at 1 and 3.
    const Row rows[] = {
        {C::DefultController, 1, -1}, {C::NoneController, 0, 0},       {C::AnimatorController, 1, -1},
        {C::InertiaController, 0, 2}, {C::SystemController, 1, -1},
    };
    for (const Row& r : rows) {
        digger->_ControllerState = r.type;
        digger->dircation = 1;
        // 3 differs from both drags a row can expect to be set, 0 and 2, so a wheel the controller
        // left alone can be told from one it wrote to.
        for (int i = 0; i < 2; ++i) wheel(i)->setDrag(3);
        h->Step();
        EXPECT_EQ(digger->dircation, r.dircation) << Name(r.type);
        EXPECT_EQ(wheel(0)->drag(), r.wheelDrag < 0 ? 3 : r.wheelDrag) << Name(r.type);
        EXPECT_EQ(wheel(1)->drag(), r.wheelDrag < 0 ? 3 : r.wheelDrag) << Name(r.type);
    }
    // A finger right of the body: the finger's side, wheels without drag.
    Down(0, RightEdge());
    EXPECT_EQ(digger->dircation, 1);
    // The SystemController row left this drag at 3, so the 0 was written after the finger took
    // over.
    EXPECT_EQ(wheel(0)->drag(), 0);
    EXPECT_EQ(digger->_state, PlayerAniState::NormalDriving);
}

TEST_F(Controller, TouchesThatNeverDrive) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Lives outside the table because the last case's lambda fills it by reference and the loop
    // below destroys it.
    GameObject* prop = nullptr;
    const Case cases[] = {
        {"before the driver is in", [&] { digger->isStartController = false; }},
        {"while a prop has the digger", [&] { digger->_ControllerState = ControllerType::AnimatorController; }},
        {"while the driver cheers", [&] { digger->_state = PlayerAniState::Happy; }},
        {"on a prop", [&] {
             // The prop sits under pixel (1200, 360), the very point RightEdge() returns, so the
             // finger lands on it and not just on the touch area.
             prop = GameObject::Create("Bridge");
             prop->tag = "Prop";
             prop->transform()->setPosition(Camera::main()->ScreenToWorldPoint({1200, 360, 10}));
             prop->AddComponent<BoxCollider2D>()->setSize({1, 1});
         }},
    };
    for (const Case& c : cases) {
        digger->_ControllerState = ControllerType::NoneController;
        digger->_state = PlayerAniState::Idle;
        digger->isStartController = true;
        c.arrange();
        // Read after arrange(), since one case changes the state itself: the expected value is
        // AnimatorController there and NoneController in the others.
        const ControllerType before = digger->_ControllerState;
        Down(0, RightEdge());
        EXPECT_EQ(Name(digger->_ControllerState), std::string(Name(before))) << c.what;
        EXPECT_NE(digger->dircation, 1) << c.what;
        Up(0);
        if (prop) DestroyImmediate(prop);
        prop = nullptr;
    }
}

TEST_F(Controller, ATouchOnNothingOnlyRemembersWhereItWas) {
    // The touch area is the large trigger box that moves with the camera. Without it a finger at
    // the edge of the screen has no collider to hit, and the digger must stay undriven.
    DestroyImmediate(GameObject::Find("TouchArea"));
    Down(0, RightEdge());
    EXPECT_EQ(digger->_ControllerState, ControllerType::NoneController);
    EXPECT_EQ(digger->dircation, 0);
}

TEST_F(Controller, TheSideIsChosenWhenTheFingerGoesDown) {
    // The camera stays put, so the digger can drive past the finger.
    GameObject::Find("Main Camera")->GetComponent<SmothFllowCar>()->isOpenControllerCamera = false;
    const Vector2 ahead = BodyOnScreen(150);  // about two units right of the body
    Down(0, ahead);
    EXPECT_EQ(digger->dircation, 1);
    // With the camera fixed, this world x stays under the finger for the whole run and can be
    // compared with the body's.
    const float fingerX = Camera::main()->ScreenToWorldPoint({ahead.x, ahead.y, 10}).x;
    h->StepSeconds(3);
    EXPECT_GT(bodyX(), fingerX + 3) << "the digger drives on past the finger";
    // Were the side worked out again each frame, it would have flipped to -1 once the body was
    // past the finger.
    EXPECT_EQ(digger->dircation, 1);
    EXPECT_TRUE(digger->isRight);
    Up(0);
    // A new finger-down at the same spot is now left of the body.
    Down(0, ahead);
    EXPECT_EQ(digger->dircation, -1);
    EXPECT_TRUE(digger->isLeft);
}

TEST_F(Controller, LiftingOneOfTwoFingersDrivesTowardsTheOther) {
    Down(0, RightEdge());
    Down(1, LeftEdge());
    EXPECT_EQ(digger->dircation, -1) << "the latest finger decides";
    // Exactly one finger is left, so its side takes over: finger 0 at the right edge turns -1 back
    // into 1 without leaving PlayerController.
    Up(1);
    EXPECT_EQ(digger->_ControllerState, ControllerType::PlayerController);
    EXPECT_EQ(digger->dircation, 1);
    Up(0);
    EXPECT_EQ(digger->_ControllerState, ControllerType::InertiaController);
    EXPECT_EQ(digger->dircation, 0);

    // With two fingers left on the screen, lifting a third lets the digger roll out.
    Down(0, RightEdge());
    Down(1, LeftEdge());
    Down(2, RightEdge());
    Up(2);
    EXPECT_EQ(digger->_ControllerState, ControllerType::InertiaController);
}

TEST_F(Controller, AboveFourHundredDegreesPerSecondTheWheelsCoast) {
    LiftIntoTheAir();
    Down(0, RightEdge());
    StepPhysics(1);
    struct Case {
        float spin;       // degrees per second (negative: rolling right)
        bool driven;      // torque and the light drag, else no torque and angular drag 5
    };
    // Both signs are tried because the limit is on the size of the speed, not its direction: 390
    // is still driven either way, 410 is not.
    for (const Case c : {Case{-390, true}, Case{-410, false}, Case{390, true}, Case{410, false}}) {
        // Both wheels get a fresh speed for each case, so torque from the case before doesn't
        // carry over.
        SpinWheels(c.spin);
        StepPhysics(1);
        const float after = wheel(1)->angularVelocity();
        // One physics step must take more than 100 off a driven wheel, so -390 ends below -490 and
        // 390 below 290. An undriven one only loses to Box2D's damping, v / (1 + step * drag): 410
        // / (1 + 0.02 * 5) is about 372.7.
        if (c.driven) EXPECT_LT(after, c.spin - 100) << c.spin << ": the drive torque spins a right-driving wheel clockwise";
        else EXPECT_NEAR(after, c.spin / (1 + 0.02f * 5), 1) << c.spin << ": no torque, only the drag of 5";
    }
}

TEST_F(Controller, AReversalFasterThan250DegreesPerSecondPullsTheHandbrake) {
    struct Case {
        float spin;   // the wheels' speed when the finger changes sides
        bool brakes;
    };
    for (const Case c : {Case{240, false}, Case{260, true}}) {
        SCOPED_TRACE(c.spin);
        LiftIntoTheAir();
        // A short press to the right and a lift leave the digger rolling free after driving right,
        // so the later press on the left is a true change of side.
        Down(0, RightEdge());
        Up(0);
        SpinWheels(-c.spin);  // still rolling right
        StepPhysics(1);
        // The trace keeps every sound since the test began, so the brake sound is counted as a
        // difference and not as a total.
        const int brakesBefore = int(Sounds("digger_brakes").size());
        Down(0, LeftEdge());
        auto* big = digger->G_HandbrakeSmoke_Big->childObject(0)->GetComponent<Animator>();
        auto* small = digger->G_HandbrakeSmoke_Small->childObject(1)->GetComponent<Animator>();
        if (!c.brakes) {
            EXPECT_EQ(digger->_state, PlayerAniState::NormalDriving);
            EXPECT_FALSE(big->GetCurrentAnimatorStateInfo(0).IsName("SmokeAni"));
            // The finger has to be lifted before leaving this pass, or the next case would start
            // with one still on the screen.
            Up(0);
            continue;
        }
        EXPECT_EQ(digger->_state, PlayerAniState::Handbrake);
        EXPECT_TRUE(big->GetCurrentAnimatorStateInfo(0).IsName("SmokeAni"));
        EXPECT_FALSE(small->GetCurrentAnimatorStateInfo(0).IsName("SmokeAni")) << "turning to the left only the big smoke puffs";
        h->Step();
        EXPECT_TRUE(GameObject::Find("Player_Animator")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Player_Handbrake"));
        EXPECT_EQ(int(Sounds("digger_brakes").size()), brakesBefore + 1);
        // Taken one frame after the brake was pulled; that frame fits within the 0.05 seconds of
        // tolerance on the 0.8.
        const float pulled = Time::time();
        h->StepUntil([&] { return digger->_state != PlayerAniState::Handbrake; }, 120);
        EXPECT_NEAR(Time::time() - pulled, 0.8f, 0.05f);
        // Each frame that still saw the fast wheels started a recovery of its own; the last one ends a frame later.
        EXPECT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::NormalDriving; }, 5))
            << "driving on with the finger still down";
        Up(0);
    }
}

TEST_F(Controller, TurningToTheRightBothSmokesPuff) {
    LiftIntoTheAir();
    Down(0, LeftEdge());
    Up(0);
    // 300 is above the limit of 250, and its positive sign means rolling left, against the finger
    // that follows on the right.
    SpinWheels(300);  // rolling left
    StepPhysics(1);
    Down(0, RightEdge());
    EXPECT_EQ(digger->_state, PlayerAniState::Handbrake);
    for (const auto& smoke : {digger->G_HandbrakeSmoke_Big, digger->G_HandbrakeSmoke_Small})
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(smoke->childObject(i)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("SmokeAni"))
                << smoke->name << " " << i;
}

TEST_F(Controller, NoHandbrakeBeforeTheFirstWheelHasLanded) {
    LiftIntoTheAir();
    Down(0, RightEdge());
    Up(0);
    // Puts the first wheel back to not yet landed; SpawnDigger() expects this flag to be false
    // once the digger stands. It is set after the lift, with no ground under the wheel. The speed
    // of 350 alone would be enough for the handbrake.
    landing()->isOpen = true;
    SpinWheels(-350);
    StepPhysics(1);
    Down(0, LeftEdge());
    EXPECT_NE(digger->_state, PlayerAniState::Handbrake);
    EXPECT_FALSE(digger->isHandable);
}

TEST_F(Controller, TippedPastSixtyDegreesTheBodyIsTurnedBackUpright) {
    // One start for each way of tipping: tilt() reads 100 as 100 and 270 as -90.
    for (const float start : {100.0f, 270.0f}) {
        SCOPED_TRACE(start);
        digger->G_CarBody->transform()->setPosition({bodyX(), 2.5f, 0});
        digger->G_CarBody->transform()->setLocalEulerAngles({0, 0, start});
        // Speed left over from the first pass would otherwise help or hinder the second.
        body()->setVelocity({0, 0});
        body()->setAngularVelocity(0);
        // Each wait is shorter than the five seconds after which a stuck digger is lifted, so the
        // turning has to come from the tilt correction.
        h->StepSeconds(2.5f);
        EXPECT_LT(std::fabs(tilt()), 30) << "still tipped";
    }
}

TEST_F(Controller, UpsideDownOnTheGroundForFiveSecondsItIsLiftedAndSetUpright) {
    digger->G_CarBody->transform()->setPosition({bodyX(), 2.6f, 0});
    digger->G_CarBody->transform()->setLocalEulerAngles({0, 0, 180});
    h->StepSeconds(1);
    ASSERT_GT(std::fabs(tilt()), 150) << "lying on its roof";
    float lowest = digger->G_CarBody->transform()->position().y;
    const float lying = Time::time();
    float liftedAt = -1;
    // Looks for a rise of more than 1.5 above the lowest height seen so far, so settling further
    // down doesn't count as a lift. The search gives up after 480 frames, eight seconds at 60 a
    // second.
    h->StepUntil([&] {
        const float y = digger->G_CarBody->transform()->position().y;
        if (y > lowest + 1.5f) {
            liftedAt = Time::time();
            return true;
        }
        lowest = std::min(lowest, y);
        return false;
    }, 60 * 8);
    ASSERT_GT(liftedAt, 0) << "never lifted";
    // The roof touched down a little after the first second; the timer counts from the first contact.
    EXPECT_GT(liftedAt - lying, 4.0f);
    // For a five-second timer, the two bounds allow a first contact from one second before `lying`
    // was taken to half a second after it.
    EXPECT_LT(liftedAt - lying, 5.5f);
    EXPECT_NEAR(tilt(), 0, 1) << "set upright";
    h->StepSeconds(2);
    EXPECT_LT(std::fabs(tilt()), 15) << "and lands on its wheels";
}

TEST_F(Controller, LeaningOnTheLeftWallIsNotBeingStuck) {
    // The same ground and the same upside-down pose as in the test before, but the contact now
    // carries the wall's tag. Eight seconds is well past the five that would trigger the lift.
    ground->tag = "LeftCollider";
    digger->G_CarBody->transform()->setPosition({bodyX(), 2.6f, 0});
    digger->G_CarBody->transform()->setLocalEulerAngles({0, 0, 180});
    h->StepSeconds(8);
    EXPECT_GT(std::fabs(tilt()), 150) << "the left wall's contact does not count";
}

}  // namespace
