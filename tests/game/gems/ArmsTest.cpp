// The dig itself: how far the arms and the tool turn for a gem below, level
// with or above the tool (and the last dig's angles when the arm stands high
// over the gem), when the tool's contact window opens and closes per tool, how
// often chunks come out inside it, and the tool's animation and sound.
#include <cmath>

#include "GemsFixture.h"

using namespace dw;

namespace {

float Z(const Ref<GameObject>& o) { return o->transform()->localEulerAngles().z; }
float Turned(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The rule the arms follow, from where the tool and the big arm are when the digger stops.
struct Expected {
    float big, small, tool;
};
Expected AnglesFor(Vector3 tool, float bigArmY, Vector3 gem, int toolIndex) {
    const float ty = gem.y - tool.y, above = bigArmY - gem.y, d = Vector3::Distance(tool, gem);
    if (above < -2 || (above < 2.5f && ty >= 0))
        return {(d - 2) * 5 + 10, (d - 1.8f) * 3 + 28, toolIndex >= 1 ? 45.0f : 100.0f};
    const float big = d >= 3 ? (1.3f - d) * 6 - 18 : toolIndex == 4 ? (1.8f - d) * 4 - 18 : (1.6f - d) * 6 - 18;
    return {big, (d + ty) * 5 + 18, toolIndex >= 1 ? 27.0f : 100.0f};
}

class Arms : public dwtest::GemsFixture {
protected:
    void SetUp() override { BuildTrack({{-60, 0}, {200, 0}}); }

    struct Turn {
        Expected expected;
        Expected measured;
        float d, toolToGemY, armAboveGem;
    };
    // Taps the ore, and at the stop records the geometry; 1.1 s (the tool) and 1.6 s (the arms)
    // into the dig, how far each has turned.
    Turn DigAndMeasure(GameObject* ore) {
        TapOre(ore);
        EXPECT_TRUE(WaitForArms());
        Turn t{};
        const Vector3 tool = digger->currentToolObject()->transform()->position();
        const Vector3 gem = OreOf(ore)->G_GemsColliderArray[0]->transform()->position();
        const float bigY = digger->G_BigArm->transform()->position().y;
        t.expected = AnglesFor(tool, bigY, gem, digger->toolIndex);
        t.d = Vector3::Distance(tool, gem);
        t.toolToGemY = gem.y - tool.y;
        t.armAboveGem = bigY - gem.y;
        const float big0 = Z(digger->G_BigArm), small0 = Z(digger->G_SmallArm);
        const float tool0 = digger->currentToolObject()->transform()->localEulerAngles().z;
        h->StepSeconds(1.1f);
        t.measured.tool = Turned(tool0, digger->currentToolObject()->transform()->localEulerAngles().z);
        h->StepSeconds(0.5f);
        t.measured.big = Turned(big0, Z(digger->G_BigArm));
        t.measured.small = Turned(small0, Z(digger->G_SmallArm));
        EXPECT_TRUE(WaitForDigEnd());
        h->StepSeconds(1.5f);  // the arms are back up
        EXPECT_NEAR(Turned(big0, Z(digger->G_BigArm)), 0, 0.01f) << "the big arm returns";
        EXPECT_NEAR(Turned(small0, Z(digger->G_SmallArm)), 0, 0.01f) << "the small arm returns";
        return t;
    }
    static void ExpectTurned(const Turn& t) {
        EXPECT_NEAR(t.measured.big, t.expected.big, 0.05f) << "big arm, d " << t.d;
        EXPECT_NEAR(t.measured.small, t.expected.small, 0.05f) << "small arm, d " << t.d;
        EXPECT_NEAR(t.measured.tool, t.expected.tool, 0.05f) << "tool";
    }
};

struct AngleCase {
    const char* name;
    int tool;
    float oreMiddle;  // above the flat ground
    // Which branch of the rule the geometry must land in, so the case tests what it says.
    bool gemBelowTool;
    bool far;  // d >= 3
};

class ArmAngles : public Arms, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(ArmAngles, TheArmsTurnByTheRuleForWhereTheGemIs) {
    const AngleCase& c = GetParam();
    ASSERT_NE(SpawnDiggerWithTool("车1", c.tool), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 10, c.oreMiddle);
    const Turn t = DigAndMeasure(ore);
    ASSERT_EQ(t.toolToGemY < 0, c.gemBelowTool) << "toolToGemY " << t.toolToGemY;
    if (c.gemBelowTool) {
        ASSERT_LT(t.armAboveGem, 2.5f);
        ASSERT_EQ(t.d >= 3, c.far) << "d " << t.d;
    }
    ExpectTurned(t);
}

INSTANTIATE_TEST_SUITE_P(Gems, ArmAngles,
                         ::testing::Values(AngleCase{"BelowNear", 2, dwtest::kOreMiddle, true, false},
                                           AngleCase{"BelowNearTool4", 4, dwtest::kOreMiddle, true, false},
                                           AngleCase{"BelowNearBucket", 0, dwtest::kOreMiddle, true, false},
                                           AngleCase{"BelowFar", 1, 0.4f, true, true},
                                           AngleCase{"BelowFarTool4", 4, 0.4f, true, true},
                                           AngleCase{"Above", 3, 3.8f, false, false},
                                           AngleCase{"AboveBucket", 0, 3.8f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Arms, WithTheArmHighOverTheGemTheLastDigsAnglesAreUsedAgain) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 2), nullptr);
    GameObject* first = PlaceOre(bodyX() + 10, dwtest::kOreMiddle);
    const Turn a = DigAndMeasure(first);
    ExpectTurned(a);
    // An ore in a pit, its middle 2.5 or more below the big arm.
    GameObject* low = PlaceOre(bodyX() + 14, -1.2f);
    const Turn b = DigAndMeasure(low);
    ASSERT_GE(b.armAboveGem, 2.5f);
    EXPECT_NEAR(b.measured.big, a.measured.big, 0.05f);
    EXPECT_NEAR(b.measured.small, a.measured.small, 0.05f);
    EXPECT_NEAR(b.measured.tool, a.measured.tool, 0.05f);
}

TEST_F(Arms, WithTheArmHighOverTheGemAtTheFirstDigTheArmsStayPut) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 2), nullptr);
    GameObject* low = PlaceOre(bodyX() + 10, -1.2f);
    const Turn t = DigAndMeasure(low);
    ASSERT_GE(t.armAboveGem, 2.5f);
    EXPECT_NEAR(t.measured.big, 0, 0.01f);
    EXPECT_NEAR(t.measured.small, 0, 0.01f);
    EXPECT_NEAR(t.measured.tool, 0, 0.01f);
    EXPECT_EQ(digger->clickNumber, 1) << "the dig still ends and hands the digger back";
}

struct WindowCase {
    int tool;
    float close;  // seconds after the arms start
    const char* animatorState;  // nullptr: the tool does not animate
    const char* sound;
};

class ToolWindow : public Arms, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ToolWindow, ChunksComeOutEveryIntervalWhileTheToolsWindowIsOpen) {
    const WindowCase& c = GetParam();
    ASSERT_NE(SpawnDiggerWithTool("车1", c.tool), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 10, dwtest::kOreMiddle);
    TapOre(ore);
    const dwtest::DigRecord r = WatchDig(OreOf(ore));
    const float frame = 1.0f / 60 + 1e-3f;
    EXPECT_NEAR(r.windowOpen, dwtest::kWindowOpen, frame);
    EXPECT_NEAR(r.windowClose, c.close, frame);
    // Handed back at 3.6 s; the bucket's window stays open to the end, at 2.8 s.
    EXPECT_NEAR(r.end, c.tool == 0 ? 2.8f : 3.6f, 2 * frame);

    ASSERT_GE(r.knocks.size(), 10u) << "the outer layer comes out in one dig";
    EXPECT_GE(r.knocks.front(), r.windowOpen);
    EXPECT_LE(r.knocks.back(), r.windowClose + frame);
    // One chunk per interval of contact: 0.08 s, plus the physics step that notices it.
    for (size_t i = 1; i < r.knocks.size(); ++i) {
        const float gap = r.knocks[i] - r.knocks[i - 1];
        EXPECT_GE(gap, 0.08f - frame) << "chunk " << i;
        EXPECT_LE(gap, 0.08f + Time::fixedDeltaTime() + frame) << "chunk " << i;
    }
    const auto sounds = Sounds(c.sound);
    ASSERT_EQ(sounds.size(), 1u) << c.sound;
    EXPECT_NEAR(sounds[0].gt - r.armsStart, c.tool == 0 ? 0 : dwtest::kWindowOpen, frame) << c.sound;
    EXPECT_EQ(Sounds("digger_done").size(), 1u);
    EXPECT_EQ(Sounds("diger_ready").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Gems, ToolWindow,
                         ::testing::Values(WindowCase{0, 2.8f, nullptr, "digger_1_down"}, WindowCase{1, 2.6f, "Tools02", "digger_2_loop"},
                                           WindowCase{2, 2.6f, "Tools03", "digger_3_loop"}, WindowCase{3, 2.6f, "Tools04", "digger_4_loop"},
                                           WindowCase{4, 2.6f, "Tools05", "digger_5"}),
                         [](const auto& info) { return "tool" + std::to_string(info.param.tool); });

TEST_P(ToolWindow, TheToolPlaysItsAnimationWhileTheWindowIsOpen) {
    const WindowCase& c = GetParam();
    ASSERT_NE(SpawnDiggerWithTool("车1", c.tool), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 10, dwtest::kOreMiddle);
    TapOre(ore);
    ASSERT_TRUE(WaitForArms());
    h->StepSeconds(1.2f);
    const Animator* a = digger->currentToolObject()->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    const std::string state = a->GetCurrentAnimatorStateInfo(0).name;
    if (c.animatorState) EXPECT_EQ(state, c.animatorState);
    else EXPECT_EQ(state, "ToolIdle");
    EXPECT_EQ(digger->_state, c.tool == 0 ? PlayerAniState::Idle : PlayerAniState::Mine);
    EXPECT_EQ(GlowOf(ore), "Empty") << "the ore's glow is off while it is worked";
    ASSERT_TRUE(WaitForDigEnd());
    h->StepSeconds(0.2f);
    EXPECT_EQ(GlowOf(ore), "GemAnimation") << "and on again after";
}

}  // namespace
