/*
 * Closes a flower on a tap and reopens it after a random delay. CloseFlower sets `isClosed`, the
 * clip's end calls ReopenLater, and ReopenRoutine plays the opening and clears the flag. The
 * animator is gated by visibility, so a flower that leaves the screen while closing starts its
 * delay only after it is seen again.
 */
#include "game/level/GrassAniController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


void GrassAniController::Start() {
    animator = GetComponent<Animator>();
    creature::GateAnimator(this, gameObject(), animator.get());
    Ref<GrassAniController> self(this);
    UIEventListener::Get(gameObject())->onClick.Connect(this, [self](GameObject*) {
        if (self) self->CloseFlower();
    });
}

void GrassAniController::CloseFlower() {
    if (!animator) return;
    stateInfo = animator->GetCurrentAnimatorStateInfo(0);
    if (!stateInfo.IsName("idle")) return;
    animator->Play("Grass_Close");
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("flower_close", 1, 1);
    isClosed = true;
}

void GrassAniController::ReopenLater() {
    // A repeated call during the wait would otherwise draw a new delay and start a second routine.
    if (!isClosed || reopening.running()) return;
    reopenDelay = float(Random::Range(2, 8));
    reopening = StartRoutine(ReopenRoutine(), "GrassAniController.ReopenRoutine");
}

Routine GrassAniController::ReopenRoutine() {
    co_await Wait(reopenDelay);
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("flower_open", 1, 1);
    if (animator) animator->Play("Grass_Open");
    isClosed = false;
}

}  // namespace dw
