/*
 * Gives physics tests a fixture that runs a harness by whole physics steps, plus builders for
 * bodies, boxes and floors. Progress is measured by a component whose FixedUpdate counts steps;
 * SetUp places it in the scene before the test body runs. Contact callbacks are turned into text
 * by a logging component, so a test can compare the calls it got with a list of strings.
 */
#pragma once
// Helpers for the physics tests: a harness that steps whole physics steps,
// quick bodies and shapes, and a component that writes down every contact call.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace ptest {

using namespace dw;

class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Writes "TriggerEnter:<other object>", "CollisionStay:<other object>", ... and keeps the collisions.
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision2D> collisions;
    // The two hooks run after the event is recorded and still inside the contact call, so a test
    // can change the scene in mid-dispatch; an empty hook is skipped.
    std::function<void(Collider2D*)> onTriggerEnter;
    std::function<void(const Collision2D&)> onCollisionEnter;

    void OnTriggerEnter2D(Collider2D* o) override {
        Note("TriggerEnter", o);
        if (onTriggerEnter) onTriggerEnter(o);
    }
    void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("CollisionEnter", c.collider);
        collisions.push_back(c);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        Note("CollisionStay", c.collider);
        collisions.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        Note("CollisionExit", c.collider);
        collisions.push_back(c);
    }
    int Count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        // With a start of 0, rfind can match at the very beginning only, so "TriggerExit" counts
        // "TriggerExit:zone" but not an event that merely contains it.
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }

private:
    void Note(const char* kind, Collider2D* other) {
        events.push_back(std::string(kind) + ":" + (other ? other->gameObject()->name : std::string("?")));
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // A fixture that overrides SetUp must call this one, or Steps has no counter to read.
    void SetUp() override { counter_ = GameObject::Create("step counter")->AddComponent<StepCounter>(); }

    // Whole frames until `n` more physics steps ran (a 60 Hz frame holds at most one 0.02 s step).
    void Steps(int n) {
        const int target = counter_->steps + n;
        // At 60 Hz a 0.02 s step takes 1.2 frames, so the limit is generous: 25 steps need about
        // 30 frames and are allowed 85.
        h.StepUntil([&] { return counter_->steps >= target; }, n * 3 + 10);
    }
    int stepsSoFar() const { return counter_->steps; }

    static GameObject* Body(const std::string& name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* go = GameObject::Create(name);
        // The position is set before the Rigidbody2D is added, so the body starts out there
        // instead of being moved to it later.
        go->transform()->setPosition(at);
        go->AddComponent<Rigidbody2D>()->setBodyType(type);
        return go;
    }
    static BoxCollider2D* AddBox(GameObject* go, Vector2 size, Vector2 offset = {}) {
        auto* b = go->AddComponent<BoxCollider2D>();
        b->setSize(size);
        b->setOffset(offset);
        return b;
    }
    static GameObject* Crate(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
        GameObject* go = Body(name, at);
        AddBox(go, size);
        return go;
    }
    // A fixed slab whose top is at y = top.
    static GameObject* Floor(float top = 0, float width = 200) {
        GameObject* go = GameObject::Create("floor");
        // The slab is 1 high, so its centre lies half a unit under the surface: a top of 0 gives
        // -0.5. It gets no Rigidbody2D.
        go->transform()->setPosition(Vector2(0, top - 0.5f));
        AddBox(go, {width, 1});
        return go;
    }
    static Rigidbody2D* Rb(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }

    Harness h;

private:
    StepCounter* counter_ = nullptr;
};

}  // namespace ptest
