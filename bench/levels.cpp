// The four levels as a child plays them, with the whole game running.
//
//   LevelFrames/<level>   a drive from the start to the truck with every frame
//                         drawn in software at 1280x720: p50 and p99 frame time
//                         (goal p99 <= 8 ms);
//   LevelHeadless/<level> the same drive without drawing, the trace written: how
//                         many times faster than real time a level plays, by wall
//                         and by thread CPU time (goal >= 300x);
//   MapRounds             ten rounds of level map -> level -> level map: resident
//                         memory after the first round and after the tenth
//                         (goal: growth <= 1 MB).
//
// Each level is entered as the level map sends the child there (the built
// digger's body in the save, the level scene loaded by name), the driver jumps
// in, then a finger is held on the right of the screen until the digger is
// past the finish or two and a half minutes of game time ran out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/detail/ScaledPictures.h"
#include "game/GameWiring.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/driving/DiggerMove.h"

using namespace dw;

namespace {

const char* const kLevels[] = {"experience_green", "experience_violet", "experience_blue", "experience_gem"};
constexpr int kMaxFrames = 150 * 60;

EngineOptions Options(bool draw) {
    GameSettings::SetOverrides({{"export-model", "Release"}});
    EngineOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = draw;
    o.seed = 7;
    o.seedSet = true;
    o.modules = {&GameWiring()};
    return o;
}

// Into the level with body 车1 until the child may drive; null if the level did not open.
DiggerMove* Enter(Harness& h, const std::string& level) {
    App::Data();
    h.Step();
    App::Data()->CarInfo().carBodyName = "车1";
    App::Data()->_Car = Resources::Load<Template>("Prefabs/车1");
    if (!h.LoadScene(level)) return nullptr;
    GameObject* car = GameObject::Find("Car");
    DiggerMove* digger = car ? car->GetComponent<DiggerMove>() : nullptr;
    if (!digger) return nullptr;
    h.StepUntil([&] { return digger->isStartController && digger->_state == PlayerAniState::Idle; }, 6 * 60);
    return digger;
}

float FinishX() {
    GameObject* finish = GameObject::Find("Finish");
    return finish ? finish->transform()->position().x : 1e9f;
}

// Holds right until past the finish; calls `frame` around each step.
template <class F> int Drive(Harness& h, DiggerMove* digger, F&& frame) {
    const float finishX = FinishX();
    Input::InjectFingerDown(0, {1200, 360});
    int frames = 0;
    while (frames < kMaxFrames && digger->G_CarBody->transform()->position().x < finishX + 6) {
        frame([&] { h.Step(); });
        ++frames;
    }
    Input::InjectFingerUp(0);
    h.Step();
    return frames;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void LevelFrames(benchmark::State& state, const char* level) {
    std::vector<double> ms;
    int frames = 0;
    size_t copies = 0;
    for (auto _ : state) {
        Harness h(Options(true));
        DiggerMove* digger = Enter(h, level);
        if (!digger) {
            state.SkipWithError("the level did not open");
            return;
        }
        frames = Drive(h, digger, [&](auto step) {
            const auto t0 = std::chrono::steady_clock::now();
            step();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            copies = std::max(copies, ScaledPictures::bytes());
        });
    }
    // The most the pictures kept at their drawn size held at once.
    state.counters["copies_peak_mb"] = double(copies) / double(1 << 20);
    state.counters["frames"] = frames;
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = Percentile(ms, 1.0);
}

double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// As the end-to-end runs play: the trace is written too. x_realtime_cpu counts this thread's CPU
// time, which a busy machine's preemption does not inflate.
void LevelHeadless(benchmark::State& state, const char* level) {
    const std::filesystem::path trace = std::filesystem::temp_directory_path() / "digworks-bench-headless.jsonl";
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        EngineOptions o = Options(false);
        o.trace = trace.string();
        Harness h(o);
        DiggerMove* digger = Enter(h, level);
        if (!digger) {
            state.SkipWithError("the level did not open");
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = ThreadSeconds();
        frames = Drive(h, digger, [](auto step) { step(); });
        cpuSeconds += ThreadSeconds() - cpu0;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += frames / 60.0;
    }
    std::error_code ec;
    std::filesystem::remove(trace, ec);
    state.counters["frames"] = frames;
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["x_realtime_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
}

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Map -> each level in turn, a short drive, back to the map; ten times.
void MapRounds(benchmark::State& state) {
    double first = 0, last = 0;
    for (auto _ : state) {
        Harness h(Options(false));
        for (int round = 0; round < 10; ++round) {
            for (const char* level : kLevels) {
                if (!h.LoadScene("selectlevels")) {
                    state.SkipWithError("the level map did not open");
                    return;
                }
                DiggerMove* digger = Enter(h, level);
                if (!digger) {
                    state.SkipWithError("a level did not open");
                    return;
                }
                Input::InjectFingerDown(0, {1200, 360});
                h.Step(5 * 60);
                Input::InjectFingerUp(0);
                h.Step();
            }
            h.LoadScene("selectlevels");
            h.Step(60);  // the last level's objects are freed
            (round == 0 ? first : last) = ResidentMB();
        }
    }
    state.counters["rss_round1_MB"] = first;
    state.counters["rss_round10_MB"] = last;
    state.counters["growth_MB"] = last - first;
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* level : kLevels) {
        benchmark::RegisterBenchmark((std::string("LevelFrames/") + level).c_str(), LevelFrames, level)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark((std::string("LevelHeadless/") + level).c_str(), LevelHeadless, level)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::RegisterBenchmark("MapRounds", MapRounds)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
