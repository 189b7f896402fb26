/*
 * Paces a diplodocus between two markers and pauses it when a wheel enters its trigger. Update
 * does the walking, and OnWheelEnter blocks it through `isBusy` until ReactRoutine has waited 2.2
 * seconds. Without an animator the pause still happens.
 */
#include "game/level/DiplodocusEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/common/Collider2DEvent.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"

namespace dw {


void DiplodocusEvent::Start() {
    creatureAnimator = GetComponent<Animator>();
    creature::GateAnimator(this, gameObject(), creatureAnimator.get());
    if (!T_Target01 || !T_Target02) App::LogWarning("DiplodocusEvent on \"" + name() + "\": T_Target01 or T_Target02 is missing; it stands still");
    Ref<DiplodocusEvent> self(this);
    Collider2DEvent::Get(gameObject())->Event_TriggerEnter2D.Connect(this, [self](GameObject*, Collider2D* other) {
        if (self) self->OnWheelEnter(other);
    });
}

void DiplodocusEvent::Update() {
    if (isBusy || !T_Target01 || !T_Target02 || !creature::IsSeen(gameObject())) return;
    Transform* t = transform();
    creature::Walk(t, walkSpeed * Time::deltaTime());
    const float x = t->localPosition().x;
    // The facings fit the negative speed: left of T_Target01 the half turn makes own +x point to
    // world -x, so a step of -1 leads right, back between the markers.
    if (x < T_Target01->localPosition().x) creature::FaceLeft(t);
    else if (x > T_Target02->localPosition().x) creature::FaceRight(t);
}

void DiplodocusEvent::OnWheelEnter(Collider2D* other) {
    // The digger's second wheel is ignored if it enters during the pause, so the clip doesn't
    // start over.
    if (isBusy || !creature::IsWheel(other)) return;
    if (creatureAnimator) creatureAnimator->Play("Violet_DiplodocusOpenMouth");
    isBusy = true;
    StartRoutine(ReactRoutine(2.2f), "DiplodocusEvent.ReactRoutine");
}

Routine DiplodocusEvent::ReactRoutine(float seconds) {
    co_await Wait(seconds);
    isBusy = false;
}

}  // namespace dw
