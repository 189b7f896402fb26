/*
 * Supplies the stateless helpers that the level's creatures call from their own Start, Update and
 * trigger handlers. Wheels are told apart by object name alone. Facing and walking work together:
 * Walk follows the rotation that FaceRight or FaceLeft has set, so turning a creature also
 * reverses its path.
 */
#include "game/level/CreatureRules.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "game/common/VisibleEvent.h"
#include "game/core/App.h"

namespace dw::creature {

namespace {
bool Named(const Collider2D* c, const char* name) { return c && c->gameObject() && c->gameObject()->name == name; }
}  // namespace

bool IsRightWheel(const Collider2D* other) { return Named(other, "轮_R"); }
bool IsLeftWheel(const Collider2D* other) { return Named(other, "轮_L"); }
bool IsWheel(const Collider2D* other) { return IsRightWheel(other) || IsLeftWheel(other); }

void FaceRight(Transform* t) {
    if (t) t->setLocalRotation(Quaternion::Identity());
}

void FaceLeft(Transform* t) {
    if (t) t->setLocalRotation(Quaternion::Euler(0, 180, 0));
}

void SetScaleSign(Transform* t, float sign, float& speed, bool headRight) {
    if (t) t->setLocalScale({sign, 1, 1});
    // Only the sign changes: a speed of -2 becomes 2 with `headRight` and stays -2 without it.
    speed = headRight ? std::fabs(speed) : -std::fabs(speed);
}

void Walk(Transform* t, float distance) {
    if (!t || distance == 0) return;
    // After FaceLeft, a distance of 1 moves the object 1 unit towards world -x if no parent is
    // rotated.
    t->setPosition(t->position() + t->TransformDirection({distance, 0, 0}));
}

bool IsSeen(const GameObject* go) {
    const Renderer* r = go ? go->GetComponent<Renderer>() : nullptr;
    return r && r->isVisible();
}

void GateAnimator(Component* owner, GameObject* watched, Animator* animator) {
    if (!animator || !watched) {
        // `owner` may be null here, which gives the name "creature" and an empty object name.
        App::LogWarning(std::string(owner ? owner->typeName() : "creature") + " on \"" + (owner ? owner->name() : "") +
                        "\": no animator to show; it stays still");
        return;
    }
    // An object already on screen hears no became-visible until it has left it once.
    animator->setEnabled(IsSeen(watched));
    VisibleEvent* seen = VisibleEvent::Get(watched);
    Ref<Animator> a(animator);
    Ref<Component> o(owner);
    // The references are tested at each event, since the animator may be gone before the owner.
    seen->Event_BecameVisible.Connect(owner, [a, o] {
        if (a && o) a->setEnabled(true);
    });
    seen->Event_BecameInvisible.Connect(owner, [a, o] {
        if (a && o) a->setEnabled(false);
    });
}

}  // namespace dw::creature
