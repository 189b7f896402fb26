// Engine core costs: per-component Update, Instantiate + Destroy of a template,
// reading a scene file, and resuming routines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"

using namespace dw;

namespace {

// Registered and reflected because LoadScene1000 creates it from JSON: "type" must match the
// registered name and "ticks" the reflected field.
struct Ticker : Component {
    void Update() override { ++ticks; }
    int ticks = 0;
    template <class S> static void Reflect(S& s) { s.Field("ticks", &Ticker::ticks); }
};
DW_REGISTER_COMPONENT(Ticker)

void UpdatePerComponent(benchmark::State& state) {
    Harness h;
    for (int i = 0; i < 10000; ++i) GameObject::Create("t")->AddComponent<Ticker>();
    h.Step();  // Start runs once, outside the measurement
    // Calls the update phase directly instead of stepping a whole frame, so the other phases stay
    // out of the figure.
    for (auto _ : state) World::RunPhase(World::kUpdate);
    state.SetItemsProcessed(state.iterations() * 10000);
    // The rate is components per second and kInvert turns it into seconds per component: 100
    // iterations in 5 ms give 5e-3 / 1e6 = 5e-9, printed as 5n.
    state.counters["ns_per_component"] =
        benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdatePerComponent)->Unit(benchmark::kMicrosecond);

void InstantiateDestroy100(benchmark::State& state) {
    Harness h;
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    Transform* parent = root->transform();
    for (int i = 1; i < 100; ++i) {
        GameObject* c = GameObject::Create("c" + std::to_string(i));
        c->AddComponent<Ticker>();
        // Builds a two-level tree of 100 objects: c1 to c9 and every tenth object hang on the
        // root, and c11 to c19 go under c10, c21 to c29 under c20, and so on.
        c->transform()->SetParent(i % 10 == 0 ? root->transform() : parent, false);
        parent = (i % 10 == 0) ? c->transform() : parent;
    }
    for (auto _ : state) {
        GameObject* copy = Instantiate(root);
        DestroyImmediate(copy);
        // Runs inside the timed loop, so this clean-up counts towards the cost of each copy.
        World::FreeGraveyard();
    }
}
BENCHMARK(InstantiateDestroy100)->Unit(benchmark::kMicrosecond);

void LoadScene1000(benchmark::State& state) {
    const std::string dir = std::filesystem::temp_directory_path() / "digworks-bench-scene";
    std::filesystem::create_directories(dir + "/scenes");
    {
        nlohmann::json objects = nlohmann::json::array();
        for (int i = 0; i < 1000; ++i)
            objects.push_back({{"id", i},
                               {"name", "o" + std::to_string(i)},
                               {"transform", {{"position", {i * 0.1, 1.0, 0}}, {"rotation", 15}}},
                               {"components", {{{"type", "Ticker"}, {"ticks", i}}}}});
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the first load; the enclosing block also frees the JSON tree before timing starts.
        std::ofstream(dir + "/scenes/big.json") << nlohmann::json{{"objects", objects}}.dump();
    }
    Log::SetEnabled(false);
    Harness h;
    Paths::SetContentPath(dir);
    for (auto _ : state) {
        SceneManager::LoadScene("big");
        SceneManager::ProcessPendingLoads();
        // Swapping in an empty scene is left untimed, and it keeps one iteration's 1,000 objects
        // from burdening the next.
        state.PauseTiming();
        SceneManager::CreateEmptyScene("empty");
        World::FreeGraveyard();
        state.ResumeTiming();
    }
    Paths::SetContentPath("");
    Log::SetEnabled(true);
}
BENCHMARK(LoadScene1000)->Unit(benchmark::kMillisecond);

struct Waiter : Component {
    Routine Loop() {
        // Never finishes, so the same 10,000 routines are there to resume in each iteration.
        for (;;) co_await NextFrame();
    }
};

void ResumeRoutines(benchmark::State& state) {
    Harness h;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w->StartRoutine(w->Loop());
    for (auto _ : state) {
        state.PauseTiming();
        // The routines wait for the next frame, so a new one begins before each resume, outside
        // the timing.
        Time::BeginFrame(1.0f / 60.0f);
        state.ResumeTiming();
        RoutineScheduler::Resume(RoutinePhase::AfterUpdate);
    }
    state.counters["ns_per_routine"] =
        benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ResumeRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
