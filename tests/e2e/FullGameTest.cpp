// The real game from its first scene, driven by a script as a child would play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "E2ERun.h"

namespace {

using e2e::Events;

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

}  // namespace
