/*
 * Walks a creature between two markers and halts it while it answers a wheel. OnTriggerEnter2D
 * starts the clip and sets isBusy; ReactRoutine adds the voice and clears the flag, after which
 * Update walks on.
 */
#include "game/level/TriceratopsEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


void TriceratopsEvent::Start() {
    if (!G_Digger) G_Digger = gameObject();
    creatureAnimator = G_Digger->GetComponent<Animator>();
    creature::GateAnimator(this, G_Digger.get(), creatureAnimator.get());
    if (!T_Target01 || !T_Target02) App::LogWarning("TriceratopsEvent on \"" + name() + "\": T_Target01 or T_Target02 is missing; it stands still");
}

void TriceratopsEvent::Update() {
    if (isBusy || !G_Digger || !T_Target01 || !T_Target02 || !creature::IsSeen(G_Digger.get())) return;
    Transform* t = G_Digger->transform();
    creature::Walk(t, F_Speed * Time::deltaTime());
    // Local x is compared with local x, so the creature and both markers must share a parent;
    // otherwise the turning points shift by the parents' offset.
    const float x = t->localPosition().x;
    if (x < T_Target01->localPosition().x) creature::SetScaleSign(t, 1, F_Speed, true);
    else if (x > T_Target02->localPosition().x) creature::SetScaleSign(t, -1, F_Speed, false);
}

void TriceratopsEvent::OnTriggerEnter2D(Collider2D* other) {
    if (isBusy || !creature::IsWheel(other)) return;
    if (creatureAnimator) creatureAnimator->Play("Blue_TriceratopsOpenMouth");
    isBusy = true;
    StartRoutine(ReactRoutine(), "TriceratopsEvent.ReactRoutine");
}

Routine TriceratopsEvent::ReactRoutine() {
    // The voice follows the opening mouth by 0.2 seconds. With the 1.9 below, the creature stands
    // still for about 2.1 seconds in all.
    co_await Wait(0.2f);
    if (MgrAudio* audio = App::Audio()) audio->Play("therizinosaurus_voice", false, 1, 1);
    co_await Wait(1.9f);
    isBusy = false;
}

}  // namespace dw
