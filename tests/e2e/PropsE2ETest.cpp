// Each level's props driven by the game itself, as a small child drives:
// straight into the level, a finger held on the right, lifted and pressed
// again every second and a half. The digger passes every prop and ends in
// the child's hands, and the props it crossed made their sounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "E2ERun.h"

using nlohmann::json;

namespace {

using e2e::Events;

struct PropsRun {
    const char* level;
    double pastLastProp;               // body x beyond the far side of the level's last prop
    std::vector<const char*> sounds;   // clips its props play on the way
};

class LevelPropsDrive : public ::testing::TestWithParam<PropsRun> {};

TEST_P(LevelPropsDrive, TheChildPassesEveryPropAndKeepsTheDigger) {
    const PropsRun& p = GetParam();
    const std::string level = std::string("experience_") + p.level;
    e2e::TempDir dir;
    const std::string script = std::string(DIGWORKS_TEST_DATA) + "/props_" + p.level + ".script";
    const auto run = e2e::RunDigworks({"--headless", "--scene", level, "--data-dir", dir / "data", "--seed", "5", "--script", script,
                                       "--trace", dir / "trace.jsonl", "--export-model", "Debug"},
                                      dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = e2e::ReadFile(dir / "trace.jsonl");
    for (const auto& e : Events(trace, "log")) EXPECT_NE(e.value("level", ""), "error") << e.dump();

    std::vector<json> car;
    for (const auto& e : Events(trace, "probe"))
        if (e.value("name", "") == "Car") car.push_back(e);
    ASSERT_GE(car.size(), 10u);
    EXPECT_EQ(car.front().value("_ControllerState", ""), "NoneController") << "parked at the start";
    const json& last = car.back();
    EXPECT_GT(last.value("x", 0.0), p.pastLastProp) << "stopped before the end of the props";
    EXPECT_EQ(last.value("_ControllerState", ""), "PlayerController") << "handed back and driven by the finger";
    EXPECT_EQ(car[car.size() - 2].value("_ControllerState", ""), "PlayerController");

    std::set<std::string> heard;
    for (const auto& e : Events(trace, "sound"))
        if (!e.value("missing", false)) heard.insert(e.value("clip", ""));
    for (const char* clip : p.sounds) EXPECT_TRUE(heard.count(clip)) << clip << " was never played";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPropsDrive,
                         ::testing::Values(PropsRun{"green", 118, {"track_change"}},
                                           PropsRun{"violet", 190, {"bridge_1_loop", "spring_boing", "bridge_change", "engine_stop"}},
                                           PropsRun{"blue", 160, {"bridge_change", "engine_stop"}},
                                           PropsRun{"gem", 178, {"spring_boing", "rock_crack"}}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
