// The end of each level as the game plays it, read from the trace: six balloon
// whooshes 0.3 s apart at the arrival line, the stop, the laugh, the truck's
// engine, the cheers, and the next scene asked for 13 s after the stop, with
// the music stopped for the cheers and the next scene loaded; with a gem
// dug and collected on the way (the level chosen on the map, in both asset
// types), the gem goes into the truck and the rest waits 5 s more.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "E2ERun.h"

using nlohmann::json;

namespace {

using e2e::Events;
using e2e::Replace;

struct LevelEnd {
    const char* level;
    const char* next;
};

class Finale : public ::testing::TestWithParam<LevelEnd> {};

TEST_P(Finale, TheLevelEndsAtTheTruckAndTheNextSceneFollows) {
    const std::string level = std::string("experience_") + GetParam().level;
    e2e::TempDir dir;
    std::string script = e2e::ReadFile(std::string(DIGWORKS_TEST_DATA) + "/finale_level.script.template");
    Replace(script, "{LEVEL}", level);
    Replace(script, "{NEXT}", GetParam().next);
    // 90 s of presses: every level reaches its stop line within that; later presses do nothing to a parked digger.
    Replace(script, "{PRESSES}", e2e::Presses(60));
    e2e::WriteFile(dir / "finale.script", script);
    const auto run = e2e::RunDigworks({"--headless", "--scene", level, "--data-dir", dir / "data", "--seed", "5", "--script",
                                       dir / "finale.script", "--trace", dir / "trace.jsonl", "--export-model", "Debug"},
                                      dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = e2e::ReadFile(dir / "trace.jsonl");
    for (const auto& e : Events(trace, "log")) EXPECT_NE(e.value("level", ""), "error") << e.dump();

    // When each clip was first played (or stopped), in game seconds.
    auto first = [&](const std::string& clip, const std::string& op) {
        for (const auto& e : Events(trace, "sound"))
            if (e.value("clip", "") == clip && e.value("op", "") == op) return e.value("gt", -1.0);
        return -1.0;
    };
    std::vector<double> whooshes;
    for (const auto& e : Events(trace, "sound"))
        if (e.value("clip", "") == "balloon_fly") whooshes.push_back(e.value("gt", 0.0));
    ASSERT_EQ(whooshes.size(), 6u);
    for (size_t i = 1; i < whooshes.size(); ++i) EXPECT_NEAR(whooshes[i] - whooshes[i - 1], 0.3, 0.02) << "whoosh " << i;

    // The props on the way stop the engine too; the stop line's comes after the balloons.
    double stop = -1;
    for (const auto& e : Events(trace, "sound"))
        if (stop < 0 && e.value("clip", "") == "engine_stop" && e.value("op", "") == "Play" && e.value("gt", 0.0) > whooshes.back())
            stop = e.value("gt", 0.0);
    ASSERT_GT(stop, whooshes.back()) << "the digger is parked after the balloons are up";
    EXPECT_NEAR(first("laugh_end", "Play") - stop, 4.5, 0.05);
    EXPECT_NEAR(first("truck_engine_start", "Play") - stop, 6.5, 0.05);
    EXPECT_NEAR(first("engine_loop_high", "Play") - stop, 7, 0.05);
    EXPECT_NEAR(first("bg_loop", "Stop") - stop, 8, 0.05);
    EXPECT_NEAR(first("end_cheers", "Play") - stop, 8, 0.05);

    const auto requests = Events(trace, "scene_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("scene", ""), GetParam().next);
    EXPECT_NEAR(requests[0].value("gt", 0.0) - stop, 13, 0.05) << "no gems: 13 s after the stop";
    bool loaded = false;
    for (const auto& e : Events(trace, "scene_loaded")) loaded = loaded || e.value("scene", "") == GetParam().next;
    EXPECT_TRUE(loaded);
}

INSTANTIATE_TEST_SUITE_P(E2E, Finale,
                         ::testing::Values(LevelEnd{"green", "experience_violet"}, LevelEnd{"violet", "experience_blue"},
                                           LevelEnd{"blue", "experience_gem"}, LevelEnd{"gem", "selectlevels"}),
                         [](const auto& info) { return std::string(info.param.level); });

// A whole level as a child plays it, in both asset types: chosen on the level map, one gem dug
// open with the default bucket (two digs) and collected, the drive to the truck, the gem thrown
// in, the finale and the next scene.
struct LevelWithAGem {
    const char* level;
    const char* next;
    bool farOnTheMap;  // the map is dragged along to show it
    const char* assetType;
};

class FinaleWithAGem : public ::testing::TestWithParam<LevelWithAGem> {};

TEST_P(FinaleWithAGem, FromTheMapAGemIsDugCollectedAndThrownIntoTheTruckAndTheNextSceneFollows18SecondsAfterTheStop) {
    const LevelWithAGem& p = GetParam();
    const std::string level = std::string("experience_") + p.level;
    e2e::TempDir dir;
    std::string script = e2e::ReadFile(std::string(DIGWORKS_TEST_DATA) + "/finale_gems_level.script.template");
    Replace(script, "{LEVEL}", level);
    Replace(script, "{NEXT}", p.next);
    Replace(script, "{MAP}", p.farOnTheMap ? e2e::DragTheMapAlong() : "");
    // 90 s of presses, as in the runs without a gem.
    Replace(script, "{PRESSES}", e2e::Presses(60));
    e2e::WriteFile(dir / "finale.script", script);
    // Seed 4 draws an ore, not a prop, for the first gem spot of every level.
    const auto run = e2e::RunDigworks({"--headless", "--scene", "selectlevels", "--data-dir", dir / "data", "--seed", "4", "--script",
                                       dir / "finale.script", "--trace", dir / "trace.jsonl", "--export-model", "Debug",
                                       "--asset-type", p.assetType},
                                      dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = e2e::ReadFile(dir / "trace.jsonl");
    for (const auto& e : Events(trace, "log")) EXPECT_NE(e.value("level", ""), "error") << e.dump();
    const auto holder = Events(trace, "probe");
    ASSERT_EQ(holder.size(), 1u);
    ASSERT_EQ(holder[0].value("gemCount", 0), 1) << "the gem is in the basket before the end";

    auto times = [&](const std::string& clip) {
        std::vector<double> out;
        for (const auto& e : Events(trace, "sound"))
            if (e.value("clip", "") == clip && e.value("op", "") != "Stop") out.push_back(e.value("gt", 0.0));
        return out;
    };
    for (const auto& e : Events(trace, "sound")) EXPECT_FALSE(e.value("missing", false)) << e.dump();
    // The dig: the tap, the arms down, the bucket twice (the outer layer, then the core), the burst,
    // the gem grown, tapped, landing in the basket and the driver's cheer.
    EXPECT_EQ(times("touch_rocks").size(), 2u);
    EXPECT_EQ(times("diger_ready").size(), 2u);
    EXPECT_EQ(times("digger_1_down").size(), 2u);
    EXPECT_EQ(times("digger_done").size(), 2u);
    EXPECT_GE(times("rocks_hit").size(), 2u);
    EXPECT_GE(times("gem_big").size(), 1u);
    EXPECT_EQ(times("touch_gem").size(), 1u);
    EXPECT_EQ(times("gem_incar").size(), 1u);
    EXPECT_EQ(times("m_aha_1").size() + times("m_aha_2").size(), 1u);

    // The props on the way stop the engine too, and so may the next level's: the stop line's comes after the balloons.
    const auto whooshes = times("balloon_fly");
    ASSERT_EQ(whooshes.size(), 6u);
    double stop = -1;
    for (double t : times("engine_stop"))
        if (stop < 0 && t > whooshes.back()) stop = t;
    ASSERT_GT(stop, whooshes.back()) << "the digger is parked after the balloons are up";
    const auto thrown = times("gem_collect");
    ASSERT_EQ(thrown.size(), 1u) << "one gem thrown into the truck";
    EXPECT_GT(thrown[0] - stop, 2);
    EXPECT_LT(thrown[0] - stop, 2.5);
    ASSERT_FALSE(times("laugh_end").empty());
    EXPECT_NEAR(times("laugh_end")[0] - stop, 9.5, 0.05);
    ASSERT_FALSE(times("end_cheers").empty());
    EXPECT_NEAR(times("end_cheers")[0] - stop, 13, 0.05);

    // The map asked for the level, the level's end for the next scene, which is up.
    const auto requests = Events(trace, "scene_request");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].value("scene", ""), level);
    EXPECT_EQ(requests[1].value("scene", ""), p.next);
    EXPECT_NEAR(requests[1].value("gt", 0.0) - stop, 18, 0.05) << "with gems: 18 s after the stop";
    bool loaded = false;
    for (const auto& e : Events(trace, "scene_loaded")) loaded = loaded || e.value("scene", "") == p.next;
    EXPECT_TRUE(loaded);
}

INSTANTIATE_TEST_SUITE_P(E2E, FinaleWithAGem,
                         ::testing::Values(LevelWithAGem{"green", "experience_violet", false, "Resource"},
                                           LevelWithAGem{"violet", "experience_blue", false, "Resource"},
                                           LevelWithAGem{"blue", "experience_gem", true, "Resource"},
                                           LevelWithAGem{"gem", "selectlevels", true, "Resource"},
                                           LevelWithAGem{"green", "experience_violet", false, "Bundle"},
                                           LevelWithAGem{"violet", "experience_blue", false, "Bundle"},
                                           LevelWithAGem{"blue", "experience_gem", true, "Bundle"},
                                           LevelWithAGem{"gem", "selectlevels", true, "Bundle"}),
                         [](const auto& info) { return std::string(info.param.level) + "_" + info.param.assetType; });

}  // namespace
