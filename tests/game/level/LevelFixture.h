#pragma once
// The driving fixture (headless engine, real content, real Box2D, the trace)
// with what the creature, decoration and level-end tests need on top: level
// templates placed under a holder beside their end markers, wheels named as
// the digger's that a test moves by hand, the camera pointed somewhere, and
// taps on an object where the child would see it.
#include <string>

#include "../driving/DrivingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"

namespace dwtest {

class LevelFixture : public DrivingFixture {
protected:
    static constexpr int kWheelLayer = 10;

    // The camera and the gesture recognizer of a level; flat ground at y 0 from x -50 to 400.
    void BuildScene() { BuildTrack({{-50, 0}, {400, 0}}); }

    // A real digger parked far to the left, for what creatures read of it (isRight, isLeft); the camera stays
    // where the test points it.
    dw::DiggerMove* SpawnDiggerAside() {
        dw::DiggerMove* d = SpawnDigger("车1", {-30, 0, 0});
        dw::Camera::main()->GetComponent<dw::SmothFllowCar>()->isOpenControllerCamera = false;
        return d;
    }

    // Drives right as a child does until `done` or `frames` run out: the finger held on the right, lifted and
    // pressed again when a prop's landing hands the digger back rolling free (a held finger does not drive it on).
    template <class Pred> bool DriveRightUntil(Pred&& done, int frames) {
        dw::Input::InjectFingerDown(0, RightEdge());
        bool lifted = false;
        return h->StepUntil([&] {
            if (lifted) {
                dw::Input::InjectFingerDown(0, RightEdge());
                lifted = false;
            } else if (digger->_ControllerState == dw::ControllerType::InertiaController) {
                dw::Input::InjectFingerUp(0);
                lifted = true;
            }
            return done();
        }, frames);
    }

    dw::Transform* camera() const { return dw::Camera::main()->transform(); }
    void LookAt(float x, float y = 1.5f) { camera()->setPosition({x, y, -10}); }

    // An empty object at `at`; creatures and their markers go under it.
    dw::Transform* Holder(const std::string& name, dw::Vector3 at) {
        auto* go = dw::GameObject::Create(name);
        go->transform()->setPosition(at);
        return go->transform();
    }
    dw::Transform* Marker(dw::Transform* parent, const std::string& name, float localX) {
        auto* go = dw::GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        go->transform()->setLocalPosition({localX, 0, 0});
        return go->transform();
    }
    // A level template (path under Prefabs/level/) placed under `parent` at `local`.
    dw::GameObject* Place(const std::string& path, dw::Transform* parent, dw::Vector3 local = {0, 0, 0}) {
        auto tmpl = dw::Resources::Load<dw::Template>("Prefabs/level/" + path);
        EXPECT_TRUE(tmpl && tmpl->root()) << path;
        if (!tmpl || !tmpl->root()) return nullptr;
        dw::GameObject* go = dw::Instantiate(tmpl->root(), parent, false);
        go->transform()->setLocalPosition(local);
        return go;
    }

    // A stand-in for one of the digger's wheels: a circle on the wheels' layer, named as they are, that stays
    // where it is put (dynamic, as the wheels are: Box2D pairs no kinematic body with a fixed one).
    dw::GameObject* Wheel(const char* name, dw::Vector3 at) {
        auto* go = dw::GameObject::Create(name);
        go->layer = kWheelLayer;
        go->transform()->setPosition(at);
        auto* rb = go->AddComponent<dw::Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setConstraints(dw::RigidbodyConstraints2D::FreezeAll);
        go->AddComponent<dw::CircleCollider2D>()->setRadius(0.4f);
        return go;
    }
    // Puts `go` at `at` and lets the physics notice (trigger enter or exit).
    void MoveTo(dw::GameObject* go, dw::Vector3 at) {
        go->transform()->setPosition(at);
        StepPhysics(2);
    }

    // Degrees, -180..180.
    static float tiltOf(const dw::GameObject* go) {
        const float z = std::fmod(go->transform()->eulerAngles().z, 360.0f);
        return z > 180 ? z - 360 : z;
    }

    static dw::Animator* AnimatorOf(dw::GameObject* go) { return go->GetComponent<dw::Animator>(); }
    static std::string State(dw::GameObject* go) { return AnimatorOf(go)->GetCurrentAnimatorStateInfo(0).name; }

    // Screen pixels (bottom-left origin) of a world point.
    static dw::Vector2 OnScreen(dw::Vector3 world) { return dw::Camera::main()->WorldToScreenPoint(world).xy(); }
    // The centre of the object's 2D collider, where a finger would press it.
    static dw::Vector3 TapPoint(dw::GameObject* go) {
        const auto* c = go->GetComponent<dw::Collider2D>();
        return c ? dw::Vector3(c->bounds().center.x, c->bounds().center.y, 0) : go->transform()->position();
    }
    void Tap(dw::GameObject* go, int finger = 1) {
        dw::Input::InjectFingerDown(finger, OnScreen(TapPoint(go)));
        h->Step();
        dw::Input::InjectFingerUp(finger);
        h->Step();
    }
    void Press(dw::GameObject* go, int finger = 1) {
        dw::Input::InjectFingerDown(finger, OnScreen(TapPoint(go)));
        h->Step();
    }
    void Release(int finger = 1) {
        dw::Input::InjectFingerUp(finger);
        h->Step();
    }

    // Steps whole frames for `seconds` of game time.
    void Seconds(float seconds) { h->StepSeconds(seconds); }
};

}  // namespace dwtest
