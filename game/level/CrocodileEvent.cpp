/*
 * Paces a crocodile between two markers and lets a tap interrupt it. Update walks and turns it
 * only while it is seen and `isBusy` is false. OnTap sets `isBusy` and starts ReactRoutine, which
 * clears it again, so the walk stands still for 2.8 seconds.
 */
#include "game/level/CrocodileEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


void CrocodileEvent::Start() {
    creatureAnimator = GetComponent<Animator>();
    creature::GateAnimator(this, gameObject(), creatureAnimator.get());
    if (!T_Target01 || !T_Target02) App::LogWarning("CrocodileEvent on \"" + name() + "\": T_Target01 or T_Target02 is missing; it stands still");
    Ref<CrocodileEvent> self(this);
    UIEventListener::Get(gameObject())->onClick.Connect(this, [self](GameObject*) {
        if (self) self->OnTap();
    });
}

void CrocodileEvent::Update() {
    // Refreshed before the early return, so it stays current while the crocodile is busy or
    // unseen.
    stateInfo = creatureAnimator ? creatureAnimator->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
    if (isBusy || !T_Target01 || !T_Target02 || !creature::IsSeen(gameObject())) return;
    Transform* t = transform();
    creature::Walk(t, walkSpeed * Time::deltaTime());
    const float x = t->localPosition().x;
    // T_Target01 must be the left marker. Between the two markers the last facing is kept, and
    // past one the same turn is simply set again.
    if (x < T_Target01->localPosition().x) creature::FaceRight(t);
    else if (x > T_Target02->localPosition().x) creature::FaceLeft(t);
}

void CrocodileEvent::OnTap() {
    if (isBusy || !creatureAnimator) return;
    // A tap counts only in the walk clip, even if `isBusy` has already been cleared.
    if (!creatureAnimator->GetCurrentAnimatorStateInfo(0).IsName("CrocodileAni_walk")) return;
    creatureAnimator->Play("CrocodileAni_Fall");
    if (MgrAudio* audio = App::Audio()) audio->Play("water_1", false, 1, 1);
    isBusy = true;
    StartRoutine(ReactRoutine(2.8f), "CrocodileEvent.ReactRoutine");
}

Routine CrocodileEvent::ReactRoutine(float seconds) {
    co_await Wait(seconds);
    isBusy = false;
}

}  // namespace dw
