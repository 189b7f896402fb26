#pragma once
// One processed input event, as the input listeners (the session recorder)
// and the gesture recognizer see it. Positions are in pixels with the origin
// at the bottom-left of the screen.
#include <SDL_keycode.h>

#include "engine/core/Math.h"

namespace dw {

struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown };

    Kind kind = Kind::FingerDown;
    int finger = -1;                 // finger index for the finger kinds, -1 for keys
    Vector2 position;                // px, bottom-left origin (finger kinds)
    SDL_Keycode key = SDLK_UNKNOWN;  // KeyDown
    bool back = false;               // KeyDown of the back key (Escape or the device's back button)
    long frame = 0;                  // frame in which it was processed
    float time = 0;                  // unscaled seconds of that frame
    bool injected = false;           // came from Input::Inject* rather than the device
};

const char* ToString(InputEvent::Kind kind);

}  // namespace dw
