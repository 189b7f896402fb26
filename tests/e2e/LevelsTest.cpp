// Each level as a child reaches it: from the level map into the level, the
// driver's jump, the camera on the digger, a finger held right drives it,
// moving the finger to the left pulls the handbrake and turns it round, and
// lifting lets it roll out; the back key asks before leaving, the level stands
// still while it asks, and a yes returns to the map. Once with the built-in
// resources and once with everything taken from the asset bundles.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "E2ERun.h"

using nlohmann::json;

namespace {

using e2e::Events;

struct LevelRun {
    const char* level;
    const char* assetType;
};

class Levels : public ::testing::TestWithParam<LevelRun> {};

TEST_P(Levels, FromTheMapTheChildDrivesTheDigger) {
    const std::string level = std::string("experience_") + GetParam().level;
    e2e::TempDir dir;
    const std::string script = std::string(DIGWORKS_TEST_DATA) + "/level_" + GetParam().level + ".script";
    // The game's own content: an empty content override means the real folder.
    const auto run = e2e::RunDigworks({"--headless", "--scene", "selectlevels", "--data-dir", dir / "data", "--seed", "5", "--script",
                                       script, "--trace", dir / "trace.jsonl", "--export-model", "Debug", "--asset-type",
                                       GetParam().assetType},
                                      dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = e2e::ReadFile(dir / "trace.jsonl");

    bool loaded = false;
    for (const auto& e : Events(trace, "scene_loaded")) loaded = loaded || e.value("scene", "") == level;
    EXPECT_TRUE(loaded) << level << " was never loaded";
    for (const auto& e : Events(trace, "log")) EXPECT_NE(e.value("level", ""), "error") << e.dump();

    std::vector<json> car, camera, confirm;
    for (const auto& p : Events(trace, "probe")) {
        const std::string name = p.value("name", "");
        (name == "Car" ? car : name == "ConfirmView" ? confirm : camera).push_back(p);
    }
    ASSERT_EQ(car.size(), 8u);
    ASSERT_EQ(camera.size(), 2u);
    ASSERT_EQ(confirm.size(), 1u);
    auto x = [&](size_t i) { return car[i].value("x", 0.0); };
    auto is = [&](size_t i, const char* controller, const char* state) {
        EXPECT_EQ(car[i].value("_ControllerState", ""), controller) << "probe " << i;
        EXPECT_EQ(car[i].value("_state", ""), state) << "probe " << i;
    };
    // The driver has jumped in and the engine runs: parked at the start, waiting for a finger.
    is(0, "NoneController", "Idle");
    EXPECT_NEAR(x(0), 0, 0.5);
    // Held right for five seconds.
    is(1, "PlayerController", "NormalDriving");
    EXPECT_GT(x(1), x(0) + 12);
    // The finger moved to the left at full speed: the handbrake, then driving back.
    is(2, "PlayerController", "Handbrake");
    is(3, "PlayerController", "NormalDriving");
    EXPECT_LT(x(3), x(2) - 4);
    // Lifted: rolling out.
    is(4, "InertiaController", "Idle");
    EXPECT_LT(x(4), x(3));

    // The camera keeps the digger in view, and never looks past the left wall at x -20.
    for (size_t i = 0; i < 2; ++i) {
        const double sx = car[i == 0 ? 0 : 1].value("screen_x", -1.0);
        EXPECT_GT(sx, 300) << "probe " << i;
        EXPECT_LT(sx, 900) << "probe " << i;
        EXPECT_GE(camera[i].value("x", 0.0) - 5 * 1280.0 / 720.0, -20 - 1e-3);
    }
    EXPECT_NEAR(camera[1].value("x", 0.0), x(1) + 2, 0.5) << "2 units ahead of the body";

    // The back key: the question over a level that stands still (game time too), gone at the second
    // press with the level going on; asked again and answered yes, the level map.
    EXPECT_TRUE(confirm[0].value("active", false));
    EXPECT_EQ(car[6].value("x", 0.0), car[5].value("x", 1.0)) << "nothing moves behind the question";
    EXPECT_EQ(car[6].value("gt", 0.0), car[5].value("gt", 1.0));
    EXPECT_NEAR(car[7].value("gt", 0.0) - car[6].value("gt", 0.0), 0.5, 0.02) << "the level goes on";
    std::vector<std::string> requested;
    for (const auto& e : Events(trace, "scene_request"))
        if (e.value("accepted", false)) requested.push_back(e.value("scene", "") + " " + e.value("mode", ""));
    EXPECT_EQ(requested, (std::vector<std::string>{level + " LoadingCacheStreamFadeInAsync", "selectlevels LoadingCacheStreamFadeAsync"}));
    const auto scenes = Events(trace, "scene_loaded");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back().value("scene", ""), "selectlevels");

    std::vector<std::string> sounds;
    for (const auto& e : Events(trace, "sound")) {
        EXPECT_FALSE(e.value("missing", false)) << e.dump();
        sounds.push_back(e.value("clip", ""));
    }
    for (const char* clip : {"hill_hit", "truck_down", "yapi", "dino_jump", "dino_land", "engine_start", "engine_loop_low", "digger_brakes", "button_press"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), clip), sounds.end()) << clip;
}

INSTANTIATE_TEST_SUITE_P(E2E, Levels,
                         ::testing::Values(LevelRun{"green", "Resource"}, LevelRun{"violet", "Resource"}, LevelRun{"blue", "Resource"},
                                           LevelRun{"gem", "Resource"}, LevelRun{"green", "Bundle"}, LevelRun{"violet", "Bundle"},
                                           LevelRun{"blue", "Bundle"}, LevelRun{"gem", "Bundle"}),
                         [](const auto& info) { return std::string(info.param.level) + "_" + info.param.assetType; });

}  // namespace
