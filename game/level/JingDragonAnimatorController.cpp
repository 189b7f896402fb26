/*
 * Paces a creature between two markers and interrupts it when the digger's leading wheel touches
 * it. Update moves and turns it each frame unless isBusy is set or it is out of sight. The trigger
 * callback sets isBusy, starts a timed routine and plays the drawn reaction; the routine clears
 * the flag, which lets the pacing go on.
 */
#include "game/level/JingDragonAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/App.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/DiggerParts.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


void JingDragonAnimatorController::Start() {
    // With no creature object assigned, the component drives the object it sits on.
    if (!G_Digger) G_Digger = gameObject();
    creatureAnimator = G_Digger->GetComponent<Animator>();
    creature::GateAnimator(this, G_Digger.get(), creatureAnimator.get());
    digger = DiggerParts::Digger();
    if (!target01 || !target02)
        App::LogWarning("JingDragonAnimatorController on \"" + name() + "\": target01 or target02 is missing; it stands still");
}

void JingDragonAnimatorController::Update() {
    stateInfo = creatureAnimator ? creatureAnimator->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
    if (isBusy || !G_Digger || !target01 || !target02 || !creature::IsSeen(G_Digger.get())) return;
    Transform* t = G_Digger->transform();
    creature::Walk(t, speed * Time::deltaTime());
    const float x = t->localPosition().x;
    // Between the markers the facing is left alone. With target02 at -3 and target01 at 5, an x of
    // -3.1 sets the scale sign to -1 and an x of 5.1 sets it to 1.
    if (x < target02->localPosition().x) creature::SetScaleSign(t, -1, speed, true);
    else if (x > target01->localPosition().x) creature::SetScaleSign(t, 1, speed, false);
}

void JingDragonAnimatorController::OnTriggerEnter2D(Collider2D* other) {
    if (isBusy) return;
    // The digger may be built after this creature started (a level from a bundle).
    if (!digger) digger = DiggerParts::Digger();
    if (!digger) return;
    const bool leading = (creature::IsRightWheel(other) && digger->isRight) || (creature::IsLeftWheel(other) && digger->isLeft);
    if (!leading) return;
    reaction = Random::Range(1, 3);
    // Set before the animator check, so a creature without an animator still pauses for the 2.1
    // seconds, and the digger's other wheels cannot start a second reaction meanwhile.
    isBusy = true;
    StartRoutine(ReactRoutine(2.1f), "JingDragonAnimatorController.ReactRoutine");
    if (!creatureAnimator) return;
    if (reaction == 2) {
        creatureAnimator->Play("JingDragon_WagTail");
    } else {
        creatureAnimator->Play("JingDragon_OpenMouth");
        if (MgrAudio* audio = App::Audio()) audio->Play("tyrannosaurus_voice", false, 1, 1);
    }
}

Routine JingDragonAnimatorController::ReactRoutine(float seconds) {
    co_await Wait(seconds);
    isBusy = false;
}

}  // namespace dw
