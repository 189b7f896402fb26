// Headless play of each whole level, the way the end-to-end runs play it: no
// drawing, no audio device, the trace written, frames of exactly 1/60 s. The
// level is entered as the level map sends the child there, the driver jumps in,
// then a finger is held on the right until the digger is past the finish (or
// two and a half minutes of game time ran out). Counters:
//   x_realtime      game seconds per wall second of the drive (goal >= 300)
//   x_realtime_cpu  the same per second of this thread's CPU time, which a busy
//                   machine's preemption does not inflate
//   frames, game_s  how long the drive was
// Pin it to one core for figures worth comparing: taskset -c N bench_headless.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/GameWiring.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/driving/DiggerMove.h"

using namespace dw;

namespace {

const char* const kLevels[] = {"experience_green", "experience_violet", "experience_blue", "experience_gem"};
constexpr int kMaxFrames = 150 * 60;

double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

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

void HeadlessLevel(benchmark::State& state, const char* level) {
    const std::filesystem::path trace = std::filesystem::temp_directory_path() / "digworks-bench-headless.jsonl";
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        GameSettings::SetOverrides({{"export-model", "Release"}});
        EngineOptions o;
        o.seed = 7;
        o.seedSet = true;
        o.trace = trace.string();
        o.modules = {&GameWiring()};
        Harness h(o);
        DiggerMove* digger = Enter(h, level);
        if (!digger) {
            state.SkipWithError("the level did not open");
            return;
        }
        GameObject* finish = GameObject::Find("Finish");
        const float finishX = finish ? finish->transform()->position().x : 1e9f;
        Input::InjectFingerDown(0, {1200, 360});
        frames = 0;
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = ThreadSeconds();
        while (frames < kMaxFrames && digger->G_CarBody->transform()->position().x < finishX + 6) {
            h.Step();
            ++frames;
        }
        cpuSeconds += ThreadSeconds() - cpu0;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        gameSeconds += frames / 60.0;
        Input::InjectFingerUp(0);
        h.Step();
    }
    std::error_code ec;
    std::filesystem::remove(trace, ec);
    state.counters["frames"] = frames;
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["x_realtime_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* level : kLevels)
        benchmark::RegisterBenchmark((std::string("HeadlessLevel/") + level).c_str(), HeadlessLevel, level)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
