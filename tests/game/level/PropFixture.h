#pragma once
// The driving fixture (real content, real Box2D, a level digger on a track of
// our own) with what the prop tests add: props placed from their templates,
// tracks with pits and ditches, and watching the controller hand-back.
#include <functional>
#include <string>
#include <vector>

#include "../driving/DrivingFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/level/PropControl.h"

namespace dwtest {

class PropFixture : public DrivingFixture {
protected:
    // A prop from Prefabs/level/props/NAME with its root at `at`.
    dw::GameObject* Place(const std::string& name, dw::Vector3 at) {
        auto tmpl = dw::Resources::Load<dw::Template>("Prefabs/level/props/" + name);
        EXPECT_TRUE(tmpl && tmpl->root()) << name;
        if (!tmpl || !tmpl->root()) return nullptr;
        return dw::Instantiate(tmpl->root(), at, dw::Quaternion::Identity());
    }
    template <class T> T* Find(dw::GameObject* root, const std::string& path) const {
        dw::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    dw::GameObject* Child(dw::GameObject* root, const std::string& path) const {
        dw::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }

    // A road at height 0 with the pit a spring bridge stands in, its deck centred on x 20
    // (root at (20, 0.68)), and, when `ditch` > 0, a ditch that wide and 1 deep right after it.
    void SpringTrack(float ditch = 0) {
        std::vector<dw::Vector2> pts = {{-60, 0}, {16.4f, 0}, {16.5f, -2.7f}, {23.5f, -2.7f}, {23.6f, 0}};
        if (ditch > 0) {
            const float run = std::min(ditch / 2, 2.2f);
            pts.insert(pts.end(), {{24, 0}, {24 + run, -1}, {24 + ditch - run, -1}, {24 + ditch, 0}});
        }
        pts.push_back({300, 0});
        BuildTrack(pts);
    }

    // Momentum of the whole digger (body and wheels), kg·m/s.
    dw::Vector2 Momentum() const {
        dw::Vector2 p = body()->velocity() * body()->mass();
        for (size_t i = 0; i < digger->wheels.size(); ++i) p = p + wheel(int(i))->velocity() * wheel(int(i))->mass();
        return p;
    }
    float TotalMass() const {
        float m = body()->mass();
        for (size_t i = 0; i < digger->wheels.size(); ++i) m += wheel(int(i))->mass();
        return m;
    }

    // A stand-in for one of the digger's wheels (same name, a small weightless
    // circle) that a test moves through a prop's triggers by hand.
    dw::GameObject* LoneWheel(const char* name, dw::Vector3 at) {
        dw::GameObject* w = dw::GameObject::Create(name);
        w->transform()->setPosition(at);
        // Dynamic: a kinematic body would not touch a static trigger.
        w->AddComponent<dw::Rigidbody2D>()->setGravityScale(0);
        w->AddComponent<dw::CircleCollider2D>()->setRadius(0.2f);
        return w;
    }
    // Puts it somewhere and lets the triggers notice.
    void MoveWheel(dw::GameObject* w, dw::Vector3 to) {
        w->transform()->setPosition(to);
        StepPhysics(2);
        h->Step();
    }

    dw::ControllerType controller() const { return digger->_ControllerState; }
    bool Taken() const { return controller() == dw::ControllerType::AnimatorController; }

    // Steps frames until `done` or `seconds` of game time; calls `each` every frame.
    bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = nullptr) {
        return h->StepUntil([&] {
            if (each) each();
            return done();
        }, int(seconds * 60) + 1);
    }
    // A child holding a finger on the right of the screen.
    void HoldRight() { Down(0, RightEdge()); }
    void HoldLeft() { Down(0, LeftEdge()); }
    void Lift() { Up(0); }

    // The digger's body x once it is back in the child's hands, or -1e9 when it never was within `seconds`.
    float HandedBackAt(float seconds) {
        bool taken = false;
        float x = -1e9f;
        h->StepUntil([&] {
            if (Taken()) taken = true;
            if (taken && !Taken()) {
                x = bodyX();
                return true;
            }
            return false;
        }, int(seconds * 60) + 1);
        return x;
    }
};

}  // namespace dwtest
