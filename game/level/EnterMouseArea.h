#pragma once
// The trigger area round a mouse hole: the mouse pops out and looks towards a
// digger coming in with its leading wheel, and ducks back when a wheel leaves
// the area or the child taps it.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"

namespace dw {

class Animator;
class DiggerMove;

class EnterMouseArea : public Component {
public:
    EnterMouseArea() { callbacks_ = 0; }

    Ref<GameObject> G_mouse;  // the mouse hole with the mouse's animator; turned to face the digger

    Ref<DiggerMove> digger;
    Ref<Animator> mouseAnimator;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void Duck();

    template <class S> static void Reflect(S& s) { DW_FIELDS(s, G_mouse); }

private:
    void PopUp(bool facingRight);
};

}  // namespace dw
