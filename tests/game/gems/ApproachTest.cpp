// The drive up to a tapped ore: where the digger stops, when it will not go,
// and which taps it refuses while it is busy; on real Box2D with the level
// digger and the game's ore template. Whatever the taps, the digger ends in
// the child's hands with the gem sequence ready for the next tap.
#include "GemsFixture.h"

using namespace dw;

namespace {

// The ground is flat at height 0, so the ore heights passed to PlaceOre count from it. Each test
// spawns its own digger, because the tool and sometimes the body differ, and must do so before it
// asks for bodyX().
class Approach : public dwtest::GemsFixture {
protected:
    void SetUp() override { BuildTrack({{-60, 0}, {200, 0}}); }
    // Ready for the next tap, parked, nobody else in charge.
    void ExpectHandedBack() {
        // A clickNumber of 1 means a gem tap will be taken; while a sequence runs it is higher.
        EXPECT_EQ(digger->clickNumber, 1);
        EXPECT_FALSE(digger->B_IsStartMove);
        // The window flag is static, so it belongs to no single digger and would carry over to the
        // next one if it were left set.
        EXPECT_FALSE(DiggerMove::isTriggerAni);
        // The exact controller is left open because it depends on how the sequence ended: rolling
        // out after a refused ore, none after the digger was switched off.
        EXPECT_NE(digger->_ControllerState, ControllerType::AnimatorController);
    }
};

struct StandOffCase {
    const char* body;
    float oreMiddle;  // above the flat ground
    float standOff;   // ore x - body x when the arms start
};

class StandOff : public Approach, public ::testing::WithParamInterface<StandOffCase> {};

TEST_P(StandOff, TheDiggerStopsItsStandOffBeforeTheOre) {
    ASSERT_NE(SpawnDiggerWithTool(GetParam().body, 2), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 11, GetParam().oreMiddle);
    TapOre(ore);
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController) << "the digger is taken over at the tap";
    EXPECT_TRUE(digger->B_IsStartMove);
    ASSERT_TRUE(WaitForArms());
    EXPECT_NEAR(ore->transform()->position().x - bodyX(), GetParam().standOff, 0.06f);
    EXPECT_EQ(body()->constraints(), RigidbodyConstraints2D::FreezeAll) << "it is held still while it digs";
    ASSERT_TRUE(WaitForDigEnd());
    ExpectHandedBack();
}

// 车5 keeps further back from a gem that stands more than 0.5 above its big arm (about 1.56 above the ground).
INSTANTIATE_TEST_SUITE_P(Gems, StandOff,
                         ::testing::Values(StandOffCase{"车1", dwtest::kOreMiddle, 7.5f}, StandOffCase{"车5", dwtest::kOreMiddle, 7.5f},
                                           StandOffCase{"车1", 2.6f, 7.5f}, StandOffCase{"车5", 2.0f, 7.5f},
                                           StandOffCase{"车5", 2.6f, 9.0f}, StandOffCase{"车5", 3.4f, 9.0f}),
                         [](const auto& info) {
                             // GoogleTest names may hold only letters, digits and underscores. 车
                             // takes three bytes in UTF-8, so substr(3) leaves the digit, and the
                             // height is multiplied by ten to lose its decimal point: 车5 at 3.4
                             // becomes body5_ore34.
                             return "body" + std::string(info.param.body).substr(3) + "_ore" + std::to_string(int(info.param.oreMiddle * 10));
                         });

// With the ore only 3 ahead the digger is already 4.5 units too close, so it must reverse to reach
// the same 7.5 as when it comes from further away.
TEST_F(Approach, FromPastTheOreItBacksUpToTheStandOff) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 1), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 3, dwtest::kOreMiddle);
    TapOre(ore);
    ASSERT_TRUE(WaitForArms());
    EXPECT_NEAR(ore->transform()->position().x - bodyX(), 7.5f, 0.06f);
}

// The sign matters here: a negative value puts the ore below the body. The cases sit just inside
// and just outside the limit on both sides, at 4.9 and 5.05.
struct HeightCase {
    float above;  // ore middle above the body
    bool approaches;
};

class Height : public Approach, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(Height, AnOreFiveOrMoreAboveOrBelowIsNotApproached) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 1), nullptr);
    const float x0 = bodyX();
    // This height is measured from the digger's body, not from the ground as in the stand-off
    // cases.
    GameObject* ore = PlaceOre(x0 + 11, digger->G_CarBody->transform()->position().y + GetParam().above);
    h->StepSeconds(0.2f);
    TapOre(ore);
    // The outcome is read a few physics steps after the tap, when an ore at a refused height has
    // already been given up.
    StepPhysics(3);
    if (GetParam().approaches) {
        EXPECT_TRUE(digger->B_IsStartMove);
        EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController);
        // The accepted heights end here, with the digger still on its way; where it stops is
        // covered by the stand-off tests.
        return;
    }
    EXPECT_EQ(digger->_ControllerState, ControllerType::InertiaController) << "it rolls out";
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);
    ExpectHandedBack();
    h->StepSeconds(0.3f);
    EXPECT_EQ(GlowOf(ore), "GemAnimation") << "the ore glows again";
    // Together with the full count of 24 colliders below, this shows that a refused ore costs
    // nothing: the digger has hardly moved and no chunk is gone.
    EXPECT_NEAR(bodyX(), x0, 0.3f);
    EXPECT_EQ(OreOf(ore)->colliderCount, 24);
}

INSTANTIATE_TEST_SUITE_P(Gems, Height,
                         ::testing::Values(HeightCase{5.05f, false}, HeightCase{-5.05f, false}, HeightCase{6.5f, false},
                                           HeightCase{4.9f, true}, HeightCase{-4.9f, true}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so the sign turns into
                             // a word: -4.9 becomes below49, and 5.05 is cut to above50.
                             return std::string(info.param.above < 0 ? "below" : "above") + std::to_string(int(std::fabs(info.param.above) * 10));
                         });

TEST_F(Approach, ASecondTapWhileASequenceRunsIsIgnored) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 2), nullptr);
    GameObject* first = PlaceOre(bodyX() + 11, dwtest::kOreMiddle);
    // The ores are 4.5 apart, far more than the 0.06 tolerance, so the final distance tells
    // clearly which of them the digger drove to.
    GameObject* second = PlaceOre(bodyX() + 15.5f, dwtest::kOreMiddle);
    TapOre(first);
    // The collider taken by the first tap is remembered, so that the later checks can show that no
    // refused tap replaced it.
    GameObject* tapped = digger->S_GemsCollider.get();
    ASSERT_NE(tapped, nullptr);

    // During the approach.
    TapOre(second);
    EXPECT_EQ(digger->S_GemsCollider.get(), tapped);
    // The sound is heard once per accepted tap, so its count shows whether a tap was refused.
    EXPECT_EQ(CountSounds("touch_rocks"), 1);
    ASSERT_TRUE(WaitForArms());
    EXPECT_NEAR(first->transform()->position().x - bodyX(), 7.5f, 0.06f) << "it went to the ore tapped first";

    // During the dig, on either ore.
    h->StepSeconds(1.2f);
    // Both ores are tried, as the one being worked must not restart its own dig either.
    TapOre(first);
    TapOre(second);
    EXPECT_EQ(digger->S_GemsCollider.get(), tapped);
    EXPECT_EQ(CountSounds("touch_rocks"), 1);
    EXPECT_EQ(CountSounds("diger_ready"), 1) << "no second dig";

    ASSERT_TRUE(WaitForDigEnd());
    ExpectHandedBack();
    EXPECT_EQ(OreOf(second)->colliderCount, 24) << "the other ore was never worked";
    // Once it is over, a tap is taken again.
    TapOre(second);
    EXPECT_TRUE(digger->B_IsStartMove);
}

TEST_F(Approach, TwoFingersOnTwoOresStartOneSequence) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 3), nullptr);
    GameObject* first = PlaceOre(bodyX() + 11, dwtest::kOreMiddle);
    GameObject* second = PlaceOre(bodyX() + 15.5f, dwtest::kOreMiddle);
    // Both fingers go down before the one Step, so the game meets the two taps in the same frame.
    // The ore under finger 0 is the one expected to win.
    Input::InjectFingerDown(0, ScreenOf(OreOf(first)->transform()->position()));
    Input::InjectFingerDown(1, ScreenOf(OreOf(second)->transform()->position()));
    h->Step();
    Up(0);
    Up(1);
    EXPECT_EQ(CountSounds("touch_rocks"), 1);
    ASSERT_TRUE(WaitForArms());
    EXPECT_NEAR(first->transform()->position().x - bodyX(), 7.5f, 0.06f);
    ASSERT_TRUE(WaitForDigEnd());
    ExpectHandedBack();
}

TEST_F(Approach, AnOreTappedWhileAnotherFingerDrivesTakesTheDiggerAndGivesItBack) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 4), nullptr);
    Down(0, RightEdge());
    h->StepSeconds(0.6f);
    ASSERT_EQ(digger->_ControllerState, ControllerType::PlayerController);
    // bodyX() is read after the drive, so the ore lies 13 ahead of a digger that is already
    // moving.
    GameObject* ore = PlaceOre(bodyX() + 13, dwtest::kOreMiddle);
    // Finger 0 is still holding the edge, so the tap has to come from finger 1.
    TapAt(OreOf(ore)->transform()->position(), 1);
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController);
    Up(0);  // the driving finger lifts during the approach: the approach goes on
    EXPECT_TRUE(digger->B_IsStartMove);
    ASSERT_TRUE(WaitForArms());
    EXPECT_NEAR(ore->transform()->position().x - bodyX(), 7.5f, 0.06f);
    ASSERT_TRUE(WaitForDigEnd());
    ExpectHandedBack();
    // The child drives on with the next touch.
    Down(0, RightEdge());
    h->StepSeconds(0.5f);
    EXPECT_EQ(digger->_ControllerState, ControllerType::PlayerController);
    EXPECT_GT(body()->velocity().x, 0.5f);
}

TEST_F(Approach, TouchesDuringTheSequenceDoNotDrive) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 1), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 11, dwtest::kOreMiddle);
    TapOre(ore);
    // The touch is on the left while the ore is on the right, so if it did drive, the digger would
    // miss its 7.5 stand-off below. It is tried once on the way and once while mining.
    Down(1, LeftEdge());
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController);
    Up(1);
    ASSERT_TRUE(WaitForArms());
    Down(1, LeftEdge());
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController) << "mining: touches are ignored";
    Up(1);
    EXPECT_NEAR(ore->transform()->position().x - bodyX(), 7.5f, 0.06f);
    ASSERT_TRUE(WaitForDigEnd());
    ExpectHandedBack();
}

TEST_F(Approach, ADiggerSwitchedOffMidDigClosesTheToolWindowAndTakesTapsAgain) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 2), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 11, dwtest::kOreMiddle);
    TapOre(ore);
    ASSERT_TRUE(WaitForArms());
    // The digger may only be switched off once the window is open, or the check that it closes
    // would pass without proving anything. 120 steps are two seconds.
    ASSERT_TRUE(h->StepUntil([] { return DiggerMove::isTriggerAni; }, 120));
    digger->gameObject()->SetActive(false);
    // Checked before the digger is switched on again, so it is the switching off that must close
    // the window.
    EXPECT_FALSE(DiggerMove::isTriggerAni) << "the window must not stay open for the next level";
    digger->gameObject()->SetActive(true);
    // No step runs between switching on and this check: the digger has to be ready at once.
    ExpectHandedBack();
    EXPECT_EQ(digger->_ControllerState, ControllerType::NoneController);
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);
    h->StepSeconds(3);  // the arms finish their swing and clear the ore
    EXPECT_EQ(GlowOf(ore), "GemAnimation");
    TapOre(ore);
    // One sound is from the first tap and one from this tap.
    EXPECT_EQ(CountSounds("touch_rocks"), 2) << "gem taps are taken again";
    EXPECT_GT(digger->clickNumber, 1);
}

}  // namespace
