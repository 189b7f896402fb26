/*
 * Connects the dragon at start: its animator is passed to the gate shared by creatures, and a tap
 * on the object plays the standing clip.
 */
#include "game/level/BigZiDragonAniEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "game/level/CreatureRules.h"

namespace dw {


void BigZiDragonAniEvent::Start() {
    creatureAnimator = GetComponent<Animator>();
    creature::GateAnimator(this, gameObject(), creatureAnimator.get());
    Ref<BigZiDragonAniEvent> self(this);
    UIEventListener::Get(gameObject())->onClick.Connect(this, [self](GameObject*) {
        // The handler holds a Ref and tests it, so a tap arriving after the component is gone does
        // nothing.
        if (self) self->OnTap();
    });
}

void BigZiDragonAniEvent::OnTap() {
    if (creatureAnimator) creatureAnimator->Play("Green_BigDragonStand");
}

}  // namespace dw
