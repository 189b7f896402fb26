#pragma once
// Touches, the mouse and keys, read once a frame in the engine's input phase.
// Touch fingers and the mouse's left button are "fingers" with indices in the
// order they went down (the first is 0; a freed index is reused lowest
// first). Mouse events that SDL makes from touches are ignored, so a touch
// never counts twice. Escape, BackSpace and the device's back button are the
// back key.
// Scripts and tests inject events that are processed in the next input phase,
// in order, exactly like the device's. Screen positions are pixels with the
// origin at the bottom-left; helpers convert from SDL's top-left.
#include <string>
#include <vector>

#include <SDL_events.h>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/Finger.h"
#include "engine/input/InputEvent.h"

namespace dw {

class Input {
public:
    static constexpr int kMaxFingers = 10;

    // Fingers down after this frame's events, by index.
    static const std::vector<Finger>& fingers();
    static int touchCount() { return int(fingers().size()); }
    // nullptr when that index is not down.
    static const Finger* GetFinger(int index);

    // True in the frame the back key went down.
    static bool GetBackKeyDown();
    // True in the frame the key went down / while it is held.
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKey(SDL_Keycode key);

    // The events processed in this frame's input phase, in order.
    static const std::vector<InputEvent>& frameEvents();

    // Injection, processed in the next input phase. `finger` is the index the
    // finger gets; a down on an index that is down, or a move or up of one
    // that is not, is refused with a warning then.
    static void InjectFingerDown(int finger, Vector2 screenPosBottomLeft);
    static void InjectFingerMove(int finger, Vector2 screenPosBottomLeft);
    static void InjectFingerUp(int finger);
    // A key press (down in the next frame, released the frame after).
    static void InjectKeyDown(SDL_Keycode key);
    // "back", or an SDL key name ("Space", "A"); false with a warning for an unknown name.
    static bool InjectKeyDown(const std::string& keyName);

    // Every processed event, in order (the session recorder listens). Engine
    // shutdown ends every subscription.
    static inline Signal<const InputEvent&> OnEvent;

    // Screen height in pixels (the window's, or the configured size when headless).
    static float screenHeight();
    static Vector2 TopLeftToBottomLeft(Vector2 topLeftPx);
    static Vector2 BottomLeftToTopLeft(Vector2 bottomLeftPx);

    // Engine side. Translates one SDL event into a queued input event; returns
    // false for events that are not input (window, quit, …).
    static bool HandleSdlEvent(const SDL_Event& event);
    // Drains SDL's queue: input events are queued, window and other events go
    // to the window. The input phase calls it when a window exists.
    static void PollSdlEvents();
    // The input phase: processes the queued events in order.
    static void ProcessFrame();
    static void Reset();
};

}  // namespace dw
