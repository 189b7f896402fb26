// Water per physics step, without Box2D's own step: the surface of a wide
// river (200 edges, with pushes now and then) and the buoyancy of 20 floating
// bodies in it. Goal: both together well under 0.1 ms a step.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameWiring.h"
#include "game/water/Buoyancy2D.h"
#include "game/water/FloatingObject.h"
#include "game/water/Water.h"
#include "game/water/WaterNodes.h"

using namespace dw;

namespace {

constexpr int kEdges = 200, kFloaters = 20;
constexpr float kStep = 0.02f, kWidth = 60, kDepth = 4;

// The surface alone: springs, spreading, idle waves, the mesh and its eased ends.
void BM_WaterSurfaceStep(benchmark::State& state) {
    WaterNodes w;
    w.m_EdgeCount = kEdges;
    w.m_IdleWaveNum = 3;
    w.m_IdleWaveForce = 0.004f;
    w.m_IdleWavesSpeed = 6;
    w.Build({kWidth / 2, kDepth / 2}, {kWidth, kDepth}, kStep);
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> node(0, kEdges);
    int n = 0;
    for (auto _ : state) {
        if (++n % 10 == 0) w.m_Velocities[size_t(node(rng))] -= 0.2f;  // a body going in
        w.Step(kStep);
        benchmark::DoNotOptimize(w.m_Vectors.data());
    }
}
BENCHMARK(BM_WaterSurfaceStep)->Unit(benchmark::kMicrosecond);

// The game's components on a real engine: Water's and Buoyancy2D's physics step
// with 20 floaters inside, called as the engine calls them, without Box2D's step.
struct River {
    River() : h(Options()) {
        auto* go = GameObject::Create("River");
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        auto* box = go->AddComponent<BoxCollider2D>();
        box->setIsTrigger(true);
        box->setOffset({kWidth / 2, kDepth / 2});
        box->setSize({kWidth, kDepth});
        water = go->AddComponent<Water>();
        water->m_EdgeCount = kEdges;
        water->m_IdleWaveNum = 3;
        water->m_IdleWaveForce = 0.004f;
        water->m_IdleWavesSpeed = 6;
        buoyancy = go->AddComponent<Buoyancy2D>();
        h.Step();
        water->BuildWater();
        for (int i = 0; i < kFloaters; ++i) {
            auto* f = GameObject::Create("Crate");
            f->transform()->setPosition({1.5f + float(i) * 2.9f, kDepth + 0.2f, 0});
            f->AddComponent<Rigidbody2D>()->setMass(6);
            f->AddComponent<BoxCollider2D>()->setSize({1, 1});
            auto* fo = f->AddComponent<FloatingObject>();
            fo->m_Density = 0.5f;
            fo->m_FixRotation = true;
        }
        h.StepSeconds(2);  // in the water and bobbing
    }
    static EngineOptions Options() {
        GameSettings::SetOverrides({{"export-model", "Release"}});
        EngineOptions o;
        o.width = 640;
        o.height = 360;
        o.modules = {&GameWiring()};
        return o;
    }
    Harness h;
    Water* water = nullptr;
    Buoyancy2D* buoyancy = nullptr;
};

void BM_WaterAndFloatersStep(benchmark::State& state) {
    River river;
    if (river.buoyancy->bodies.size() != size_t(kFloaters) || !river.water->simulating()) {
        state.SkipWithError("the floaters are not in the water");
        return;
    }
    for (auto _ : state) {
        river.water->FixedUpdate();
        river.buoyancy->FixedUpdate();
    }
}
BENCHMARK(BM_WaterAndFloatersStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
