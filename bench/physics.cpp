// 2D physics cost per step: a 300-body scene (stacked crates and vehicles on
// wheel joints), sleeping allowed as the game runs, stepped at 1/60 s through
// the engine (transform sync, Box2D step, write-back, contact calls) against
// a raw Box2D world holding copies of the very same bodies, shapes and joints
// with no contact listener. The overhead benchmark interleaves the two; its
// counters carry the figures (goal: ratio at most 1.15).
#include <benchmark/benchmark.h>

#include <time.h>

#include <map>
#include <memory>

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

constexpr float kStep = 1.0f / 60.0f;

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
    // One step connects the joints.
    detail::PhysicsWorld::Get().Step(kStep);
    return bodies;
}

// The engine's world as it stands, copied body by body into a world of its own that nobody listens to.
std::unique_ptr<b2World> RawCopy(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetAllowSleeping(from.GetAllowSleeping());
    std::map<const b2Body*, b2Body*> copies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.allowSleep = b->IsSleepingAllowed();
        d.awake = b->IsAwake();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* c = to->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        c->SetMassData(&mass);
        copies[b] = c;
    }
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_wheelJoint) continue;  // the scene has no others
        auto* w = static_cast<b2WheelJoint*>(j);
        b2WheelJointDef d;
        d.bodyA = copies[w->GetBodyA()];
        d.bodyB = copies[w->GetBodyB()];
        d.collideConnected = w->GetCollideConnected();
        d.localAnchorA = w->GetLocalAnchorA();
        d.localAnchorB = w->GetLocalAnchorB();
        d.localAxisA = w->GetLocalAxisA();
        d.enableLimit = w->IsLimitEnabled();
        d.lowerTranslation = w->GetLowerLimit();
        d.upperTranslation = w->GetUpperLimit();
        d.enableMotor = w->IsMotorEnabled();
        d.maxMotorTorque = w->GetMaxMotorTorque();
        d.motorSpeed = w->GetMotorSpeed();
        d.stiffness = w->GetStiffness();
        d.damping = w->GetDamping();
        to->CreateJoint(&d);
    }
    return to;
}

// Both worlds run the same seconds before measuring: stacks settle and doze off, vehicles keep driving.
void Settle(b2World* raw) {
    for (int i = 0; i < 300; ++i) {
        detail::PhysicsWorld::Get().Step(kStep);
        if (raw) raw->Step(kStep, 8, 3);
    }
}

int Awake(const b2World& w) {
    int n = 0;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->GetType() == b2_dynamicBody && b->IsAwake();
    return n;
}

void EngineStep(benchmark::State& state) {
    Harness h;
    state.counters["bodies"] = BuildScene();
    Settle(nullptr);
    auto& pw = detail::PhysicsWorld::Get();
    for (auto _ : state) pw.Step(kStep);
    state.counters["awake"] = Awake(pw.world());
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);

void RawBox2DStep(benchmark::State& state) {
    Harness h;
    state.counters["bodies"] = BuildScene();
    auto raw = RawCopy(detail::PhysicsWorld::Get().world());
    Settle(raw.get());
    for (auto _ : state) raw->Step(kStep, 8, 3);
    state.counters["awake"] = Awake(*raw);
}
BENCHMARK(RawBox2DStep)->Unit(benchmark::kMicrosecond);

void EngineOverheadInterleaved(benchmark::State& state) {
    Harness h;
    state.counters["bodies"] = BuildScene();
    auto& pw = detail::PhysicsWorld::Get();
    auto raw = RawCopy(pw.world());
    Settle(raw.get());
    b2World& world = *raw;
    // Thread CPU time, so a busy machine's preemption does not land on one side;
    // the order alternates so neither side always follows the other.
    const auto now = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
    };
    double engine = 0, rawTime = 0;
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
        rawTime += engineFirst ? t2 - t1 : t1 - t0;
        ++n;
    }
    state.counters["engine_us_per_step"] = engine / double(n);
    state.counters["raw_us_per_step"] = rawTime / double(n);
    state.counters["ratio"] = engine / rawTime;
    state.counters["awake_engine"] = Awake(pw.world());
    state.counters["awake_raw"] = Awake(world);
    state.counters["pairs"] = double(pw.contacts().pairCount());
    state.counters["pairs_visited"] = double(pw.contacts().lastVisited());
}
BENCHMARK(EngineOverheadInterleaved)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
