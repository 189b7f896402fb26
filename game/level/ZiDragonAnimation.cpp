/*
 * Moves a creature along its own x each frame and turns it round at two marker objects. A tap
 * swaps the walk for a one-off reaction; isBusy keeps Update from moving it until ReactRoutine
 * clears the flag. Start has to run first, since it fetches the animator and connects the tap
 * handler.
 */
#include "game/level/ZiDragonAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


void ZiDragonAnimation::Start() {
    creatureAnimator = GetComponent<Animator>();
    creature::GateAnimator(this, gameObject(), creatureAnimator.get());
    if (!target01 || !target02) App::LogWarning("ZiDragonAnimation on \"" + name() + "\": target01 or target02 is missing; it stands still");
    Ref<ZiDragonAnimation> self(this);
    UIEventListener::Get(gameObject())->onClick.Connect(this, [self](GameObject*) {
        if (self) self->OnTap();
    });
}

void ZiDragonAnimation::Update() {
    stateInfo = creatureAnimator ? creatureAnimator->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
    if (isBusy || !target01 || !target02 || !creature::IsSeen(gameObject())) return;
    Transform* t = transform();
    creature::Walk(t, speed * Time::deltaTime());
    const float x = t->position().x;
    // The facing follows from the position and is not toggled: past the left end it is set to
    // right on each frame until the creature is back inside, so an overshoot cannot flip it twice.
    if (x < target01->transform()->position().x) creature::FaceRight(t);
    else if (x > target02->transform()->position().x) creature::FaceLeft(t);
}

void ZiDragonAnimation::OnTap() {
    if (isBusy || !creatureAnimator) return;
    // Asks the animator directly, because stateInfo dates from the last Update.
    if (!creatureAnimator->GetCurrentAnimatorStateInfo(0).IsName("ZiDragon_Walk")) return;
    creatureAnimator->Play("ZiDragon_HCB");
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("touch_littledino", 1, 1);
    isBusy = true;
    StartRoutine(ReactRoutine(2.2f), "ZiDragonAnimation.ReactRoutine");
}

Routine ZiDragonAnimation::ReactRoutine(float seconds) {
    co_await Wait(seconds);
    isBusy = false;
}

}  // namespace dw
