// Frame cost of the tween and animator phases: 2,000 running tweens (moves,
// scales and rotations) plus 200 animators playing a looping clip with
// transform curves on the object and a child and an event per loop.
// Goal: both phases together within 0.5 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/anim/Animator.h"
#include "engine/anim/detail/AnimModule.h"
#include "engine/app/Engine.h"
#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/RenderModule.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenModule.h"
#include "engine/ui/detail/UIModule.h"

using namespace dw;

namespace {

struct Footstep : Component {
    void Step() { ++steps; }
    int steps = 0;
    template <class S> static void Reflect(S& s) { s.Method("Step", &Footstep::Step); }
};
DW_REGISTER_COMPONENT_NAMED(Footstep, "BenchFootstep")

constexpr int kTweens = 2000;
constexpr int kAnimators = 200;

// A resource folder with one clip and one controller, removed when done.
struct ScratchResources {
    std::filesystem::path dir;
    std::vector<std::string> saved;
    ScratchResources() {
        dir = std::filesystem::temp_directory_path() / ("digworks-bench-anim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Animations");
        std::ofstream(dir / "Animations" / "walk.json") << R"({
          "$type": "animationClip", "length": 1, "loop": true,
          "curves": [
            { "path": "", "property": "localPosition.x", "keys": [[0, 0], [0.5, 1], [1, 0]] },
            { "path": "", "property": "localScale.y", "interpolation": "Smooth", "keys": [[0, 1], [0.5, 1.1], [1, 1]] },
            { "path": "leg", "property": "localEulerAngles.z", "keys": [[0, -20], [0.5, 20], [1, -20]] }
          ],
          "events": [ { "time": 0.5, "function": "Step" } ] })";
        std::ofstream(dir / "Animations" / "walker.json") << R"({
          "$type": "animatorController",
          "states": [ { "name": "Walk", "clip": "Animations/walk" }, { "name": "Idle" } ],
          "parameters": [ { "name": "stop", "type": "trigger" } ],
          "transitions": [ { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "stop", "mode": "if" } ] } ] })";
        saved = Resources::SearchRoots();
        Resources::SetSearchRoots({dir.string()});
    }
    ~ScratchResources() {
        Resources::SetSearchRoots(saved);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void Populate() {
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("t");
        // Long tweens, so that all of them run for the whole measurement.
        switch (i % 3) {
            case 0: Tween::MoveTo(go, {float(i), 5, 0}, 1e5f); break;
            case 1: Tween::ScaleTo(go, {2, 2, 1}, 1e5f, 0, Ease::EaseOutBack); break;
            default: Tween::RotateTo(go, {0, 0, 270}, 1e5f, 0, Ease::Linear, true); break;
        }
    }
    auto controller = Resources::Load<AnimatorController>("Animations/walker");
    for (int i = 0; i < kAnimators; ++i) {
        GameObject* go = GameObject::Create("dino");
        GameObject::Create("leg")->transform()->SetParent(go->transform(), false);
        go->AddComponent<Footstep>();
        go->AddComponent<Animator>()->setController(controller);
    }
}

// The two phases alone, as the main loop runs them.
void TweensAndAnimatorsPhases(benchmark::State& state) {
    Harness h;
    ScratchResources res;
    Populate();
    h.Step(2);  // first frames: default states start, bindings are made
    for (auto _ : state) {
        Time::BeginFrame(Engine::kHeadlessFrame);
        TweenModule::Update();
        UIModule::StepTweeners();
        RenderModule::SimulateParticles();
        AnimModule::Update();
    }
    state.counters["tweens"] = Tween::ActiveCount();
    state.counters["animators"] = kAnimators;
}
BENCHMARK(TweensAndAnimatorsPhases)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the same population (nothing else in the scene).
void WholeFrame(benchmark::State& state) {
    Harness h;
    ScratchResources res;
    Populate();
    h.Step(2);
    for (auto _ : state) h.Step();
    state.counters["tweens"] = Tween::ActiveCount();
}
BENCHMARK(WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
