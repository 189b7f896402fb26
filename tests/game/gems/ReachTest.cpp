// The arms and tools of every level body really reach a gem ore standing on
// flat ground with the stand-off the digger keeps: on real Box2D, for each of
// the nine bodies and each of the five tools, a tap makes the digger drive up,
// dig chunks out, and the ore bursts open within two digs.
#include "GemsFixture.h"

using namespace dw;

namespace {

struct Rig {
    const char* body;
    int tool;
};

class Reach : public dwtest::GemsFixture, public ::testing::WithParamInterface<Rig> {};

TEST_P(Reach, EveryBodyAndToolDigsTheOreOpen) {
    BuildTrack({{-60, 0}, {200, 0}});
    ASSERT_NE(SpawnDiggerWithTool(GetParam().body, GetParam().tool), nullptr);
    GameObject* ore = PlaceOre(12, dwtest::kOreMiddle);

    TapOre(ore);
    ASSERT_TRUE(WaitForArms()) << "the digger never reached the ore";
    EXPECT_NEAR(ore->transform()->position().x - bodyX(), 7.5f, 0.06f) << "the stand-off";
    const int before = OreOf(ore)->colliderCount;
    ASSERT_TRUE(WaitForDigEnd());
    const int firstDig = before - OreOf(ore)->colliderCount;
    h->StepSeconds(0.1f);
    if (!Burst(ore)) {
        EXPECT_GE(firstDig, 10) << "the first dig clears the outer layer";
        TapOre(ore);
        ASSERT_TRUE(WaitForDigEnd());
        h->StepSeconds(0.1f);
    }
    EXPECT_TRUE(Burst(ore)) << "after two digs " << OreOf(ore)->colliderCount << " chunks still stand (first dig: " << firstDig << ")";
}

std::vector<Rig> AllRigs() {
    std::vector<Rig> out;
    for (const char* body : {"车1", "车2", "车3", "车4", "车5", "车6", "车7", "车8", "车9"})
        for (int tool = 0; tool < 5; ++tool) out.push_back({body, tool});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Gems, Reach, ::testing::ValuesIn(AllRigs()), [](const auto& info) {
    return "body" + std::string(info.param.body).substr(3) + "_tool" + std::to_string(info.param.tool);
});

}  // namespace
