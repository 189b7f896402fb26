/*
 * Turns the first accepted touch into a one-time pickup: Start finds the animator and the circle,
 * and the trigger handler plays the effects and schedules the removal.
 */
#include "game/level/StarsEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


void StarsEvent::Start() {
    animator = GetComponent<Animator>();
    creature::GateAnimator(this, gameObject(), animator.get());
    circle = GetComponent<CircleCollider2D>();
    if (!circle) App::LogWarning("StarsEvent on \"" + name() + "\": no CircleCollider2D; it cannot be collected");
}

void StarsEvent::OnTriggerEnter2D(Collider2D* other) {
    // The circle's enabled flag doubles as the "collected" mark. It is cleared below, so a second
    // wheel touching the same star finds it off and cannot replay the sound.
    if (!other || !other->gameObject() || !circle || !circle->enabled()) return;
    const std::string& by = other->gameObject()->name;
    if (by != "bodyCollider" && !creature::IsWheel(other)) return;
    if (GameObject* star = gameObject()->childObject(0)) star->SetActive(false);
    if (animator) animator->Play("Stars_Up");
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("coin_magic", 1, 1);
    circle->setEnabled(false);
    // The holder goes with it; a star placed on its own goes by itself.
    Transform* parent = transform()->parent();
    // The delay leaves the animation time to show before the object goes.
    Destroy(parent ? parent->gameObject() : gameObject(), 1);
}

}  // namespace dw
