// A child's gem in each level with each of the five tools, as the game is played:
// a digger built in the workshop, into the level from the map, an ore tapped in
// view, the drive up to it, the dig (with the bucket two: the outer layer, then
// the core and the burst), the gem tapped and landing in the digger's basket, and the digger
// handed back. Read from the trace: the probes and the sounds of every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "E2ERun.h"

using nlohmann::json;

namespace {

using e2e::Events;
using e2e::Replace;

struct GemRun {
    const char* level;
    const char* body;
    int tool;  // 0..4: "工具1".."工具5"
    bool farOnTheMap;  // the map is dragged along to show it
};

class Gems : public ::testing::TestWithParam<GemRun> {};

TEST_P(Gems, TheChildTapsAnOreDigsItOpenAndCollectsTheGem) {
    const GemRun& p = GetParam();
    const std::string level = std::string("experience_") + p.level;
    const bool bucket = p.tool == 0;  // the bucket clears one layer a dig; the others dig the ore open at once
    e2e::TempDir dir;
    std::string script = e2e::ReadFile(std::string(DIGWORKS_TEST_DATA) + "/gems_level.script.template");
    Replace(script, "{BODY}", p.body);
    Replace(script, "{TOOL}", "工具" + std::to_string(p.tool + 1));
    Replace(script, "{LEVEL}", level);
    Replace(script, "{MAP}", p.farOnTheMap ? e2e::DragTheMapAlong() : "");
    Replace(script, "{SECOND_DIG}", bucket ? "tap-object GemsCollider03\nwait 0.5\nprobe Car\nwait 4.5\nprobe @GemsOreEvent" : "");
    e2e::WriteFile(dir / "gems.script", script);
    // Seed 4 draws an ore, not a prop, for the first spot of every level.
    const auto run = e2e::RunDigworks({"--headless", "--scene", "assembly", "--data-dir", dir / "data", "--seed", "4", "--script",
                                       dir / "gems.script", "--trace", dir / "trace.jsonl", "--export-model", "Debug"},
                                      dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = e2e::ReadFile(dir / "trace.jsonl");
    for (const auto& e : Events(trace, "log")) EXPECT_NE(e.value("level", ""), "error") << e.dump();

    std::vector<json> car, ore, gem, holder;
    for (const auto& e : Events(trace, "probe")) {
        const std::string t = e.value("target", "");
        (t == "Car" ? car : t == "@GemsOreEvent" ? ore : t == "@OnClickGemsEvent" ? gem : holder).push_back(e);
    }
    const size_t digs = bucket ? 2 : 1;
    ASSERT_EQ(car.size(), 4 + digs);
    ASSERT_EQ(ore.size(), 1 + digs);
    ASSERT_EQ(gem.size(), 1u);
    ASSERT_EQ(holder.size(), 1u);
    auto is = [&](size_t i, const char* controller, const char* state) {
        EXPECT_EQ(car[i].value("_ControllerState", ""), controller) << "car probe " << i;
        EXPECT_EQ(car[i].value("_state", ""), state) << "car probe " << i;
    };
    // Tapped: the digger is taken over and drives up.
    EXPECT_EQ(ore[0].value("colliderCount", 0), 24);
    is(0, "AnimatorController", "NormalDriving");
    EXPECT_TRUE(car[0].value("B_IsStartMove", false));
    // After the first dig: parked at its stand-off, handed back, the outer layer out or the ore open.
    is(1, "NoneController", "Idle");
    EXPECT_EQ(car[1].value("clickNumber", 0), 1);
    EXPECT_NEAR(ore[1].value("x", 0.0) - car[1].value("x", 0.0), 7.5, 0.06);
    if (bucket) {
        EXPECT_LE(ore[1].value("colliderCount", 24), 14) << "the first dig clears the outer layer";
        EXPECT_GT(ore[1].value("colliderCount", 0), 8) << "and leaves the core standing";
        // The second tap digs at once from where it stands.
        is(2, "AnimatorController", "Mine");
        EXPECT_NEAR(car[2].value("x", 0.0), car[1].value("x", 0.0), 0.05);
    }
    EXPECT_EQ(ore[digs].value("colliderCount", 0), 40) << "burst open";
    // The gem, tapped, lands in the basket and the driver cheers; then the child drives on.
    EXPECT_TRUE(gem[0].value("active", false));
    EXPECT_EQ(holder[0].value("gemCount", 0), 1);
    is(digs + 1, "NoneController", "Happy");
    is(digs + 2, "NoneController", "Idle");
    is(digs + 3, "PlayerController", "NormalDriving");
    EXPECT_GT(car[digs + 3].value("x", 0.0), car[digs + 2].value("x", 0.0));

    std::vector<std::string> sounds;
    for (const auto& e : Events(trace, "sound")) {
        EXPECT_FALSE(e.value("missing", false)) << e.dump();
        const std::string op = e.value("op", "");
        if (op == "Play" || op == "PlaySound") sounds.push_back(e.value("clip", ""));
    }
    const char* toolSound[] = {"digger_1_down", "digger_2_loop", "digger_3_loop", "digger_4_loop", "digger_5"};
    auto count = [&](const char* clip) { return size_t(std::count(sounds.begin(), sounds.end(), std::string(clip))); };
    EXPECT_EQ(count("touch_rocks"), digs);
    EXPECT_EQ(count("diger_ready"), digs);
    EXPECT_EQ(count(toolSound[p.tool]), digs);
    EXPECT_EQ(count("digger_done"), digs);
    EXPECT_GE(count("rocks_hit"), 2u);
    EXPECT_GE(count("gem_big"), 1u);
    EXPECT_EQ(count("touch_gem"), 1u);
    EXPECT_EQ(count("gem_incar"), 1u);
    EXPECT_EQ(count("m_aha_1") + count("m_aha_2"), 1u);
}

std::vector<GemRun> AllRuns() {
    std::vector<GemRun> out;
    const GemRun levels[] = {{"green", "车3", 0, false}, {"violet", "车5", 0, false}, {"blue", "车8", 0, true}, {"gem", "车1", 0, true}};
    for (const GemRun& l : levels)
        for (int tool = 0; tool < 5; ++tool) out.push_back({l.level, l.body, tool, l.farOnTheMap});
    return out;
}

INSTANTIATE_TEST_SUITE_P(E2E, Gems, ::testing::ValuesIn(AllRuns()),
                         [](const auto& info) { return std::string(info.param.level) + "_tool" + std::to_string(info.param.tool); });

}  // namespace
