// The real game from its first scene, driven by a script as a child would play.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "E2ERun.h"

namespace {

using e2e::Events;
using e2e::Replace;

TEST(FullGame, FirstVisitFromSplashThroughTheWorkshopIntoTheFirstLevel) {
    e2e::TempDir dir;
    const std::string script = std::string(DIGWORKS_TEST_DATA) + "/full_game.script";
    // The game's own content: an empty content override means the real folder.
    const auto run = e2e::RunDigworks({"--headless", "--data-dir", dir / "data", "--seed", "7", "--script", script,
                                       "--trace", dir / "trace.jsonl", "--export-model", "Debug"},
                                      dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = e2e::ReadFile(dir / "trace.jsonl");

    std::vector<std::string> requested;
    for (const auto& e : Events(trace, "scene_request"))
        if (e.value("accepted", false)) requested.push_back(e.value("scene", "") + " " + e.value("mode", ""));
    EXPECT_EQ(requested, (std::vector<std::string>{"logo StreamAsync", "title StreamFadeAsync",
                                                   "assembly LoadingCacheStreamFadeAsync",
                                                   "selectlevels LoadingCacheStreamFadeAsync",
                                                   "experience_green LoadingCacheStreamFadeInAsync"}));
    const auto requests = Events(trace, "scene_request");
    ASSERT_FALSE(requests.empty());
    // The splash routine starts on the first frame and asks for "logo" 4.6 s later.
    EXPECT_NEAR(requests.front().value("t", 0.0), 4.6 + 1.0 / 60, 1e-3);

    std::vector<std::string> sounds;
    for (const auto& e : Events(trace, "sound")) sounds.push_back(e.value("clip", ""));
    for (const char* clip : {"brumwick_idea", "brumwick_end", "logo_horn", "index_truck_press", "factory_press", "welding",
                             "build_finish", "truck_down", "hill_hit", "rhamphorhynchus_voice", "yapi", "dino_jump", "dino_land",
                             "engine_start"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), clip), sounds.end()) << clip;
    for (const auto& e : Events(trace, "sound")) EXPECT_FALSE(e.value("missing", false)) << e.dump();
    // The level is loaded with the digger the child built: body 3, and the driver in the cab.
    bool loaded = false;
    for (const auto& e : Events(trace, "scene_loaded")) loaded = loaded || e.value("scene", "") == "experience_green";
    EXPECT_TRUE(loaded);
    EXPECT_EQ(trace.find("couldn't be loaded"), std::string::npos);
    EXPECT_EQ(trace.find("no digger was carried"), std::string::npos) << "the level map carried the built body in";
    const auto probes = Events(trace, "probe");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].value("_ControllerState", ""), "NoneController");
    EXPECT_EQ(probes[0].value("_state", ""), "Idle");
}

// The whole game, from the splash through the workshop and the four levels back to the level
// map, once with the built-in resources and once with everything from the asset bundles (where
// each level after the first is entered from the one before, not from the map).
class WholeGame : public ::testing::TestWithParam<const char*> {};

TEST_P(WholeGame, FromTheSplashThroughTheWorkshopAndEveryLevelBackToTheMap) {
    e2e::TempDir dir;
    std::string script = e2e::ReadFile(std::string(DIGWORKS_TEST_DATA) + "/whole_game.script.template");
    // Each level's presses end a few seconds after its stop line and a few before the next level starts.
    Replace(script, "{PRESSES_GREEN}", e2e::Presses(37));
    Replace(script, "{PRESSES_VIOLET}", e2e::Presses(46));
    Replace(script, "{PRESSES_BLUE}", e2e::Presses(50));
    Replace(script, "{PRESSES_GEM}", e2e::Presses(45));
    e2e::WriteFile(dir / "whole_game.script", script);
    const auto run = e2e::RunDigworks({"--headless", "--data-dir", dir / "data", "--seed", "7", "--script", dir / "whole_game.script",
                                       "--trace", dir / "trace.jsonl", "--export-model", "Debug", "--asset-type", GetParam()},
                                      dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = e2e::ReadFile(dir / "trace.jsonl");
    for (const auto& e : Events(trace, "log")) EXPECT_NE(e.value("level", ""), "error") << e.dump();
    for (const auto& e : Events(trace, "sound")) EXPECT_FALSE(e.value("missing", false)) << e.dump();

    std::vector<std::string> requested;
    std::vector<double> requestedAt;
    for (const auto& e : Events(trace, "scene_request"))
        if (e.value("accepted", false)) {
            requested.push_back(e.value("scene", ""));
            requestedAt.push_back(e.value("gt", 0.0));
        }
    const std::vector<std::string> levels{"experience_green", "experience_violet", "experience_blue", "experience_gem"};
    ASSERT_EQ(requested, (std::vector<std::string>{"logo", "title", "assembly", "selectlevels", "experience_green",
                                                   "experience_violet", "experience_blue", "experience_gem", "selectlevels"}));
    const auto loaded = Events(trace, "scene_loaded");
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back().value("scene", ""), "selectlevels") << "the map is back at the end";
    EXPECT_EQ(trace.find("no digger was carried"), std::string::npos) << "every level got the digger the child built";

    // The gem of the first level is in the basket before its end.
    const auto probes = Events(trace, "probe");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].value("gemCount", 0), 1);

    // Each level, from its request to the request of the scene after it: the balloons, the stop and the
    // finale, and the next scene 13 s after the stop; in the first level also the dig, the collecting
    // and the gem thrown into the truck, and the next scene 18 s after the stop.
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]);
        const bool gem = i == 0;
        const double from = requestedAt[4 + i], to = requestedAt[5 + i];
        auto times = [&](const std::string& clip) {
            std::vector<double> out;
            for (const auto& e : Events(trace, "sound")) {
                const double t = e.value("gt", 0.0);
                if (e.value("clip", "") == clip && e.value("op", "") != "Stop" && t > from && t < to) out.push_back(t);
            }
            return out;
        };
        for (const char* clip : {"touch_rocks", "diger_ready", "digger_3_loop", "digger_done", "touch_gem", "gem_incar", "gem_collect"})
            EXPECT_EQ(times(clip).size(), gem ? 1u : 0u) << clip;
        if (gem) {
            EXPECT_GE(times("rocks_hit").size(), 2u);
            EXPECT_GE(times("gem_big").size(), 1u);
            EXPECT_EQ(times("m_aha_1").size() + times("m_aha_2").size(), 1u);
        }
        for (const char* clip : {"laugh_end", "truck_engine_start", "end_cheers"}) EXPECT_EQ(times(clip).size(), 1u) << clip;
        const auto whooshes = times("balloon_fly");
        ASSERT_EQ(whooshes.size(), 6u);
        double stop = -1;
        for (double t : times("engine_stop"))
            if (stop < 0 && t > whooshes.back()) stop = t;
        ASSERT_GT(stop, whooshes.back()) << "parked at the stop line after the balloons";
        if (gem) {
            ASSERT_FALSE(times("gem_collect").empty());
            EXPECT_GT(times("gem_collect")[0] - stop, 2) << "the gem goes into the truck";
            EXPECT_LT(times("gem_collect")[0] - stop, 2.5);
        }
        EXPECT_NEAR(to - stop, gem ? 18 : 13, 0.05) << "the next scene after the finale";
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, WholeGame, ::testing::Values("Resource", "Bundle"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
