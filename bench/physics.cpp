// 2D physics cost per step: a 300-body scene (stacked crates and vehicles on
// wheel joints) stepped through the engine (transform sync, Box2D step,
// write-back, contact calls) against Box2D's own b2World::Step on the very
// same bodies. The overhead benchmark interleaves the two so both see the
// same scene; its counters carry the figures.
#include <benchmark/benchmark.h>

#include <time.h>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

using namespace dw;

namespace {

constexpr float kStep = 0.02f;

// Something that listens, as the game's vehicles and props do.
struct Listener : Component {
    int calls = 0;
    void OnCollisionStay2D(const Collision2D&) override { ++calls; }
    void OnCollisionEnter2D(const Collision2D&) override { ++calls; }
};

GameObject* Crate(Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create("crate");
    go->transform()->setPosition(at);
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->setSize(size);
    return go;
}

// 12 stacks of 20 crates (240 bodies) and 20 vehicles of 3 bodies (60): 300 bodies.
int BuildScene() {
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<EdgeCollider2D>()->setPoints({{-100, 0}, {0, 0}, {100, 0}, {300, 0}});
    int bodies = 0;
    for (int s = 0; s < 12; ++s)
        for (int i = 0; i < 20; ++i, ++bodies) Crate({float(s) * 3, 0.5f + float(i) * 1.01f}, {1, 1});
    for (int v = 0; v < 20; ++v) {
        const float x = 50 + float(v) * 6;
        GameObject* body = Crate({x, 1}, {2, 0.5f});
        body->AddComponent<Listener>();
        ++bodies;
        for (int k = 0; k < 2; ++k, ++bodies) {
            const float dx = k ? 0.8f : -0.8f;
            GameObject* wheel = GameObject::Create("wheel");
            wheel->transform()->setPosition(Vector2(x + dx, 0.4f));
            wheel->transform()->SetParent(body->transform(), true);
            wheel->AddComponent<Rigidbody2D>();
            wheel->AddComponent<CircleCollider2D>()->setRadius(0.4f);
            wheel->AddComponent<Listener>();
            auto* joint = body->AddComponent<WheelJoint2D>();
            joint->setAnchor({dx, -0.6f});
            joint->setConnectedBody(wheel->GetComponent<Rigidbody2D>());
            joint->setMotor({v % 2 ? 30.0f : -30.0f, 5});
            joint->setUseMotor(true);
        }
    }
    auto& pw = detail::PhysicsWorld::Get();
    // Nothing may doze off: every step then costs the same, whichever path takes it.
    pw.world().SetAllowSleeping(false);
    for (int i = 0; i < 150; ++i) pw.Step(kStep);
    return bodies;
}

void EngineStep(benchmark::State& state) {
    Harness h;
    state.counters["bodies"] = BuildScene();
    auto& pw = detail::PhysicsWorld::Get();
    for (auto _ : state) pw.Step(kStep);
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);

void RawBox2DStep(benchmark::State& state) {
    Harness h;
    state.counters["bodies"] = BuildScene();
    b2World& world = detail::PhysicsWorld::Get().world();
    for (auto _ : state) world.Step(kStep, 8, 3);
}
BENCHMARK(RawBox2DStep)->Unit(benchmark::kMicrosecond);

void EngineOverheadInterleaved(benchmark::State& state) {
    Harness h;
    state.counters["bodies"] = BuildScene();
    auto& pw = detail::PhysicsWorld::Get();
    b2World& world = pw.world();
    // Thread CPU time, so a busy machine's preemption does not land on one side;
    // the order alternates so neither side always follows the other.
    const auto now = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
    };
    double engine = 0, raw = 0;
    long n = 0;
    for (auto _ : state) {
        const bool engineFirst = n % 2 == 0;
        const double t0 = now();
        if (engineFirst) pw.Step(kStep);
        else world.Step(kStep, 8, 3);
        const double t1 = now();
        if (engineFirst) world.Step(kStep, 8, 3);
        else pw.Step(kStep);
        const double t2 = now();
        engine += engineFirst ? t1 - t0 : t2 - t1;
        raw += engineFirst ? t2 - t1 : t1 - t0;
        ++n;
    }
    state.counters["engine_us_per_step"] = engine / double(n);
    state.counters["raw_us_per_step"] = raw / double(n);
    state.counters["overhead_pct"] = 100.0 * (engine - raw) / raw;
}
BENCHMARK(EngineOverheadInterleaved)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
