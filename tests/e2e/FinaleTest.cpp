// The end of each level as the game plays it, read from the trace: six balloon
// whooshes 0.3 s apart at the arrival line, the stop, the laugh, the truck's
// engine, the cheers, and the next scene asked for 13 s after the stop, with
// the music stopped for the cheers and the next scene loaded; with a gem
// collected on the way, the gem goes into the truck and the rest waits 5 s more.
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
    std::string presses;
    for (int i = 0; i < 60; ++i) presses += "down 0 1200 650\nwait 1.5\nup 0\n";
    Replace(script, "{PRESSES}", presses);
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

TEST(FinaleWithAGem, TheGemGoesIntoTheTruckAndTheNextSceneFollows18SecondsAfterTheStop) {
    e2e::TempDir dir;
    // Seed 4 draws an ore, not a prop, for the first gem spot of the level.
    const auto run = e2e::RunDigworks({"--headless", "--scene", "experience_green", "--data-dir", dir / "data", "--seed", "4",
                                       "--script", std::string(DIGWORKS_TEST_DATA) + "/finale_gems_green.script", "--trace",
                                       dir / "trace.jsonl", "--export-model", "Debug"},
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
    const auto stops = times("engine_stop");
    ASSERT_FALSE(stops.empty());
    const double stop = stops.back();
    const auto thrown = times("gem_collect");
    ASSERT_EQ(thrown.size(), 1u) << "one gem thrown into the truck";
    EXPECT_GT(thrown[0] - stop, 2);
    EXPECT_LT(thrown[0] - stop, 2.5);
    ASSERT_FALSE(times("laugh_end").empty());
    EXPECT_NEAR(times("laugh_end")[0] - stop, 9.5, 0.05);
    ASSERT_FALSE(times("end_cheers").empty());
    EXPECT_NEAR(times("end_cheers")[0] - stop, 13, 0.05);
    const auto requests = Events(trace, "scene_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("scene", ""), "experience_violet");
    EXPECT_NEAR(requests[0].value("gt", 0.0) - stop, 18, 0.05) << "with gems: 18 s after the stop";
}

}  // namespace
