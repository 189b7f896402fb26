/*
 * Turns wheel contacts into sounds and, on the first contact while isOpen is set, gives the digger
 * back.
 */
#include "game/driving/WheelsCollder2DEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/core/App.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/DiggerParts.h"
#include "game/services/MgrAudio.h"

namespace dw {


void WheelsCollder2DEvent::Start() {
    // The wheel's own digger comes first; the scene's "Car" is only the fallback.
    digger = GetComponentInParent<DiggerMove>();
    if (!digger) digger = DiggerParts::Digger();
}

void WheelsCollder2DEvent::OnCollisionEnter2D(const Collision2D& collision) {
    MgrAudio* audio = App::Audio();
    if (!audio) return;
    const float v = collision.relativeVelocity.Magnitude();
    if (isOpen) {
        // Only an animator-held digger changes state; any other controller is left as it is.
        if (digger && digger->_ControllerState == ControllerType::AnimatorController)
            digger->_ControllerState = ControllerType::InertiaController;
        audio->Play("truck_down", false, 1, 1);
        isOpen = false;
    }
    // This one object sounds from a softer knock: a hit at 4 is heard here, while elsewhere
    // anything below 6 is silent.
    if (collision.gameObject && collision.gameObject->name == "浮桥浮桥" && v > 3) audio->PlaySound("digger_hit", 1, 1);
    if (v >= 6 && v < 10) audio->PlaySound("digger_hit", 1, 1);
    if (v >= 10) audio->Play("truck_down", false, 1, 1);
}

}  // namespace dw
