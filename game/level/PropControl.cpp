/*
 * Takes control of the digger for a prop and gives it back. Hold freezes the bodies and sets
 * AnimatorController; Release undoes both and replays a finger that is still down, while
 * LandingHandBack leaves the change of state to the next touch of wheel 0. The small helpers pass
 * null through, so the larger steps work with a missing body or wheel. PairedTriggers switches the
 * two entry triggers of a prop.
 */
#include "game/level/PropControl.h"

#include "engine/core/GameObject.h"
#include "engine/input/FingerGestures.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/driving/DiggerParts.h"
#include "game/driving/WheelsCollder2DEvent.h"
#include "game/level/PropMotion.h"

namespace dw {
namespace {
// World units between the wheel and what it stands on that still count as touching.
constexpr float kTouchSlop = 0.03f;

// The match is on the exact name of the collider's own object, so renaming a wheel object stops
// the props from noticing it.
bool Named(const Collider2D* c, const char* name) { return c && c->gameObject() && c->gameObject()->name == name; }
}  // namespace

bool PropControl::IsRightWheel(const Collider2D* other) { return Named(other, kRightWheel); }
bool PropControl::IsLeftWheel(const Collider2D* other) { return Named(other, kLeftWheel); }

// Can still return null while the digger has not been built; the next call then looks again.
DiggerMove* PropControl::Digger(Ref<DiggerMove>& cached) {
    if (!cached) cached = DiggerParts::Digger();
    return cached.get();
}

Rigidbody2D* PropControl::Body(const DiggerMove* digger) { return digger ? digger->body() : nullptr; }

Rigidbody2D* PropControl::Wheel(const DiggerMove* digger, int i) {
    // With two wheels, i = 2 gives nullptr, so callers may loop over fixed indices without
    // checking the count.
    if (!digger || i < 0 || i >= int(digger->wheels.size())) return nullptr;
    const Ref<GameObject>& w = digger->wheels[size_t(i)];
    return w ? w->GetComponent<Rigidbody2D>() : nullptr;
}

void PropControl::FreezeBody(DiggerMove* digger) {
    Rigidbody2D* rb = Body(digger);
    if (!rb) return;
    // The constraints stop further movement; clearing both velocities keeps old speed from coming
    // back when they are lifted.
    rb->setConstraints(RigidbodyConstraints2D::FreezeAll);
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
}

void PropControl::FreezeWheels(DiggerMove* digger) {
    // Only rotation is frozen here, so unlike the body the wheels keep their freedom to move.
    for (int i = 0; i < 2; ++i)
        if (Rigidbody2D* w = Wheel(digger, i)) w->setFreezeRotation(true);
}

void PropControl::FreeWheels(DiggerMove* digger) {
    for (int i = 0; i < 2; ++i)
        if (Rigidbody2D* w = Wheel(digger, i)) w->setConstraints(RigidbodyConstraints2D::None);
}

void PropControl::FreeBodyAndWheels(DiggerMove* digger) {
    // Clears every constraint, including any that were set before the hold.
    if (Rigidbody2D* rb = Body(digger)) rb->setConstraints(RigidbodyConstraints2D::None);
    FreeWheels(digger);
}

void PropControl::Hold(DiggerMove* digger, bool idle) {
    if (!digger) return;
    FreezeBody(digger);
    FreezeWheels(digger);
    digger->_ControllerState = ControllerType::AnimatorController;
    if (idle) digger->_state = PlayerAniState::Idle;
}

void PropControl::Release(DiggerMove* digger) {
    if (!digger) return;
    FreeBodyAndWheels(digger);
    digger->_ControllerState = ControllerType::NoneController;
    // Comes last, so the finger press reaches a digger that is already unfrozen and in
    // NoneController.
    ResumeWithOneFinger(digger);
}

void PropControl::ResumeWithOneFinger(DiggerMove* digger) {
    if (!digger) return;
    const auto& fingers = FingerGestures::Fingers();
    // With no finger or with two or more down, nothing is replayed and the digger waits for a new
    // press.
    if (fingers.size() != 1) return;
    const Vector2 at = fingers.front().position;
    digger->OnFingerDown(0, at);
}

void PropControl::EngineHandBack(DiggerMove* digger) {
    if (digger) digger->PlayEngineSound(4);
}

void PropControl::LandingHandBack(DiggerMove* digger) {
    if (!digger || digger->wheels.empty() || !digger->wheels[0]) return;
    GameObject* wheel = digger->wheels[0].get();
    auto* landing = wheel->GetComponent<WheelsCollder2DEvent>();
    if (!landing) return;
    // Opened before the check below, so a wheel still in the air leaves it open for the touch to
    // come.
    landing->isOpen = true;
    // A digger that is already down again would wait for a touch that never
    // comes and stay taken; it lands now instead, as the wheel would report it.
    if (!WheelOnSomething(digger)) return;
    // A digger that has meanwhile left AnimatorController keeps its state.
    if (digger->_ControllerState == ControllerType::AnimatorController)
        digger->_ControllerState = ControllerType::InertiaController;
    PropMotion::Play("truck_down");
    // This landing is done, so the flag is closed again and the next touch is not taken for it.
    landing->isOpen = false;
}

bool PropControl::WheelOnSomething(const DiggerMove* digger) {
    if (!digger || digger->wheels.empty() || !digger->wheels[0]) return false;
    const GameObject* wheel = digger->wheels[0].get();
    const auto* circle = wheel->GetComponent<CircleCollider2D>();
    if (!circle || !circle->inWorld()) return false;
    const Bounds2D box = circle->bounds();
    const Vector2 centre = box.center;
    // Half the width of the bounds is the wheel's radius: a wheel 1 unit wide searches 0.53 units
    // from its centre.
    const float reach = box.size.x * 0.5f + kTouchSlop;
    for (const Collider2D* c : Physics2D::OverlapCircleAll(centre, reach, Physics2D::kAllLayers, Physics2D::QueryTriggers::Ignore)) {
        // The overlap query covers all layers, so pairs set not to collide are dropped here.
        if (CollisionLayers::GetIgnoreCollision(wheel->layer, c->gameObject()->layer)) continue;
        const Rigidbody2D* rb = c->attachedRigidbody();
        // The search also finds the wheel itself and other parts of the digger. A collider without
        // a rigid body, such as fixed ground, passes this test and counts as support.
        if (rb && rb->GetComponentInParent<DiggerMove>() == digger) continue;
        return true;
    }
    return false;
}

bool PairedTriggers::IsLeftTrigger(const GameObject* self) { return self && self->name == "L_boxcollider2d"; }

void PairedTriggers::Arm(const Ref<BoxCollider2D>& left, const Ref<BoxCollider2D>& right, bool armRight) {
    if (left) left->setEnabled(!armRight);
    if (right) right->setEnabled(armRight);
}

void PairedTriggers::DisarmBoth(const Ref<BoxCollider2D>& left, const Ref<BoxCollider2D>& right) {
    if (left) left->setEnabled(false);
    if (right) right->setEnabled(false);
}

}  // namespace dw
