// Memory of the whole game, each run a fresh build/app/digworks driven by a
// script as a child plays:
//
//   SplashToMap/<mode>  splash, home page, the workshop with a full build, the
//                       level map: peak resident memory (goal <= 64 MB);
//   WholeGame/<mode>    the same, then each of the four levels from the map with
//                       a drive and back: peak (goal <= 80 MB);
//   MapRounds/<mode>    ten rounds of level map -> each level -> level map:
//                       resident memory on the map after round 1 and round 10
//                       (goal: growth <= 1 MB);
//   Switches/<mode>     100 switches between the level map and the first level,
//                       a moment in each: resident memory on the map after the
//                       first return and after the last (goal: growth <= 1 MB).
//
// Modes: "drawn" draws every frame into memory without a window (the pictures
// are decoded as a player's window decodes them, at headless speed); "window"
// is a real window (needs a display: run under `xvfb-run -a`; real time, so only
// the two short runs); "headless" draws nothing, as the tests and CI run.
// Each run also reports the decoded picture bytes where it settles.
// DIGWORKS_BIN names another build's digworks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace {

enum class Mode { Headless, Drawn, Window };

const char* const kLevels[] = {"experience_green", "experience_violet", "experience_blue", "experience_gem"};

// From the splash into the workshop, a whole digger built, onto the level map.
const char kSplashToMap[] = R"(wait-scene title 30
wait 1.5
tap-object Truck
wait-scene assembly 30
wait 2.5
drag-object "Conveyor_Entirety/G_CarBody/车3" Digger_Select 1
wait 4.5
drag-object "Conveyor_Entirety/G_Wheels/WheelHolder7/轮7" "Digger_Select/Demo_车3/LeftWheelSlot" 1
wait 1
drag-object "Conveyor_Entirety/G_Wheels/WheelHolder7/轮7" "Digger_Select/Demo_车3/RightWheelSlot" 1
wait 4.5
drag-object "Conveyor_Entirety/G_BigArm/吊臂大4" "Digger_Select/Demo_车3/BigArmSlot" 1
wait 4.5
drag-object "Conveyor_Entirety/G_SmallArm/吊臂小2" "Digger_Select/Demo_车3/SmallArmSlot" 1
wait 4.5
drag-object "Conveyor_Entirety/G_TopTool/工具3" "Digger_Select/Demo_车3/ToolSlot" 1
wait-scene selectlevels 20
wait 2
)";

// From the level map into `level`, a drive to the right for `seconds`, and back to the map.
std::string LevelAndBack(const std::string& level, int seconds) {
    std::string s;
    // The later levels lie further along the map: drag it left first.
    if (level == "experience_blue" || level == "experience_gem")
        s += "down 0 1100 400\nmove 0 1000 400\nmove 0 900 400\nmove 0 800 400\nmove 0 700 400\nmove 0 600 400\n"
             "move 0 500 400\nup 0\nwait 1\n";
    s += "tap-object Levels/" + level + "\nwait-scene " + level + " 30\nwait-object Car 20\nwait 3\n";
    s += "down 0 1200 650\nwait " + std::to_string(seconds) + "\nup 0\n";
    s += "key back\nwait 1\ntap-object TrueButton\nwait-scene selectlevels 30\nwait 1.5\n";  // yes, back to the map
    return s;
}

std::vector<std::string> ModeArgs(Mode mode) {
    if (mode == Mode::Drawn) return {"--offscreen"};
    return {};
}

bool Skip(benchmark::State& state, Mode mode) {
    if (mode == Mode::Window && !bench::HasDisplay()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return true;
    }
    return false;
}

bench::Run Play(benchmark::State& state, Mode mode, const std::string& script, std::vector<std::string> args) {
    bench::RunDir dir;
    bench::WriteFile(dir / "run.script", script + "quit\n");
    args.insert(args.end(), {"--seed", "7", "--script", dir / "run.script"});
    for (const auto& a : ModeArgs(mode)) args.push_back(a);
    auto run = bench::RunDigworks(bench::Digworks(), args, dir, mode == Mode::Window);
    if (!run.error.empty()) state.SkipWithError(run.error.c_str());
    return run;
}

double MB(const nlohmann::json& stat, const char* key) { return double(stat.value(key, 0L)) / 1024.0; }

void SplashToMap(benchmark::State& state, Mode mode) {
    if (Skip(state, mode)) return;
    bench::Run run;
    for (auto _ : state) run = Play(state, mode, kSplashToMap, {});
    if (!run.error.empty()) return;
    state.counters["peak_MB"] = run.peakMB;
    const auto map = bench::Events(run, "scene", "selectlevels");
    if (!map.empty()) state.counters["map_pixels_MB"] = MB(map.back(), "pixels_kb");
}

void WholeGame(benchmark::State& state, Mode mode) {
    if (Skip(state, mode)) return;
    std::string script = kSplashToMap;
    for (const char* level : kLevels) script += LevelAndBack(level, 10);
    bench::Run run;
    for (auto _ : state) run = Play(state, mode, script, {});
    if (!run.error.empty()) return;
    state.counters["peak_MB"] = run.peakMB;
    double levelPixels = 0;
    for (const char* level : kLevels)
        for (const auto& s : bench::Events(run, "scene", level)) levelPixels = std::max(levelPixels, MB(s, "pixels_kb"));
    state.counters["level_pixels_max_MB"] = levelPixels;
    const auto maps = bench::Events(run, "scene", "selectlevels");
    if (maps.size() < 1 + std::size(kLevels)) state.SkipWithError("the run did not come back to the map after every level");
}

// The "scene" figures of `scene` at two points of a run: the growth between them.
void Growth(benchmark::State& state, const bench::Run& run, const std::string& scene, size_t first, size_t last) {
    const auto at = bench::Events(run, "scene", scene);
    if (at.size() <= last) {
        state.SkipWithError(("only " + std::to_string(at.size()) + " settled visits to " + scene).c_str());
        return;
    }
    state.counters["peak_MB"] = run.peakMB;
    state.counters["rss_first_MB"] = MB(at[first], "rss_kb");
    state.counters["rss_last_MB"] = MB(at[last], "rss_kb");
    state.counters["growth_MB"] = MB(at[last], "rss_kb") - MB(at[first], "rss_kb");
    state.counters["pixels_first_MB"] = MB(at[first], "pixels_kb");
    state.counters["pixels_last_MB"] = MB(at[last], "pixels_kb");
}

void MapRounds(benchmark::State& state, Mode mode) {
    constexpr int kRounds = 10;
    std::string script = "wait-scene selectlevels 30\nwait 1.5\n";
    for (int r = 0; r < kRounds; ++r)
        for (const char* level : kLevels) script += LevelAndBack(level, 5);
    bench::Run run;
    for (auto _ : state) run = Play(state, mode, script, {"--scene", "selectlevels"});
    if (!run.error.empty()) return;
    // The start is the first scene, not a switch: visit i is the return from level i, so
    // round r (from 1) ends at visit 4 r - 1.
    const size_t perRound = std::size(kLevels);
    Growth(state, run, "selectlevels", perRound - 1, perRound * kRounds - 1);
}

void Switches(benchmark::State& state, Mode mode) {
    constexpr int kSwitches = 100;
    std::string script = "wait-scene selectlevels 30\nwait 1.5\n";
    for (int i = 0; i < kSwitches / 2; ++i) script += LevelAndBack(kLevels[0], 1);
    bench::Run run;
    for (auto _ : state) run = Play(state, mode, script, {"--scene", "selectlevels"});
    if (!run.error.empty()) return;
    Growth(state, run, "selectlevels", 0, kSwitches / 2 - 1);  // the first return and the last
}

}  // namespace

int main(int argc, char** argv) {
    const std::pair<const char*, Mode> modes[] = {{"headless", Mode::Headless}, {"drawn", Mode::Drawn}, {"window", Mode::Window}};
    for (const auto& [name, mode] : modes) {
        benchmark::RegisterBenchmark((std::string("SplashToMap/") + name).c_str(), SplashToMap, mode)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark((std::string("WholeGame/") + name).c_str(), WholeGame, mode)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        if (mode == Mode::Window) continue;  // real time: minutes each
        benchmark::RegisterBenchmark((std::string("MapRounds/") + name).c_str(), MapRounds, mode)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark((std::string("Switches/") + name).c_str(), Switches, mode)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
