#pragma once
// The driver's jump into the digger at the start of a level. Disabled in the
// template; the level set-up enables it once the digger is dressed. It takes
// the digger (AnimatorController), plays the jump, and the animation calls
// ChangeSpriteHide when the driver lands in the cab (the digger squats under
// it) and RecaveDiggerSize at its end (the engine starts and the child drives).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class Animator;
class DiggerMove;

class PlayerJumpAni : public Component {
public:
    PlayerJumpAni() { callbacks_ = 0; }

    void OnEnable() override;

    // Animation events.
    void ChangeSpriteHide();
    void RecaveDiggerSize();

    template <class S> static void Reflect(S& s) {
        s.Method("ChangeSpriteHide", &PlayerJumpAni::ChangeSpriteHide);
        s.Method("RecaveDiggerSize", &PlayerJumpAni::RecaveDiggerSize);
    }

private:
    void InitJump();
    Routine JumpRoutine();
    DiggerMove* digger() const;
    void ShowSeatedDriver();

    Ref<GameObject> carObject;        // "Car"
    Ref<GameObject> diggerObject;     // tagged "Digger": the digger's picture
    Ref<GameObject> carCenterPoint;   // "Car_CenterPoint": the squat pivot under the body
    Ref<GameObject> ensembleObject;   // "Enmeble": where the picture lives otherwise
    Ref<GameObject> playerDigger;     // tagged "Player_Digger": the seated driver
    Ref<GameObject> controllerObject; // "digger_Controller": the jumping driver
    Ref<Animator> jumpAnimator;
    bool initialised_ = false;
};

}  // namespace dw
