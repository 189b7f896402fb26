/*
 * Pops a mouse up when a digger's leading wheel enters and sends it down on a wheel's exit or a
 * tap. Start finds the digger, gates the mouse's animator by visibility and connects the tap. Duck
 * serves both the tap and the exit, and the animator's current clip decides whether it acts.
 */
#include "game/level/EnterMouseArea.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/DiggerParts.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


void EnterMouseArea::Start() {
    digger = DiggerParts::Digger();
    if (!G_mouse) {
        App::LogWarning("EnterMouseArea on \"" + name() + "\": no G_mouse; nothing comes out");
        return;
    }
    mouseAnimator = G_mouse->GetComponent<Animator>();
    creature::GateAnimator(this, G_mouse.get(), mouseAnimator.get());
    Ref<EnterMouseArea> self(this);
    UIEventListener::Get(G_mouse.get())->onClick.Connect(this, [self](GameObject*) {
        if (self) self->Duck();
    });
}

void EnterMouseArea::OnTriggerEnter2D(Collider2D* other) {
    // The digger may not have been found in Start, so the search is repeated here.
    if (!digger) digger = DiggerParts::Digger();
    if (!digger) return;
    // The wheel must match the driving direction, so the trailing wheel doesn't pop the mouse up
    // again.
    if (creature::IsRightWheel(other) && digger->isRight) PopUp(true);
    else if (creature::IsLeftWheel(other) && digger->isLeft) PopUp(false);
}

void EnterMouseArea::OnTriggerExit2D(Collider2D* other) {
    // The leading wheel's exit already sends it down; the trailing wheel's exit then finds neither
    // clip playing and changes nothing.
    if (creature::IsWheel(other)) Duck();
}

void EnterMouseArea::PopUp(bool facingRight) {
    if (!mouseAnimator || !G_mouse) return;
    mouseAnimator->Play("MouseAni_Up");
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("mouse_up", 1, 1);
    if (facingRight) creature::FaceRight(G_mouse->transform());
    else creature::FaceLeft(G_mouse->transform());
}

void EnterMouseArea::Duck() {
    if (!mouseAnimator) return;
    // Only a mouse that is out ducks: "down" starts with the mouse shown, so a hidden one would flash up.
    const AnimatorStateInfo s = mouseAnimator->GetCurrentAnimatorStateInfo(0);
    if (s.IsName("MouseAni_Up") || s.IsName("MouseAni_Wait")) mouseAnimator->Play("MouseAni_Down");
}

}  // namespace dw
