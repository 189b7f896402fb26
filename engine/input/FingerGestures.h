#pragma once
// The touch-gesture recognizer. While one is in the scene and enabled, it
// turns the frame's input into global events: finger down, finger up (with
// how long it was held), drag moves once a finger has moved beyond a small
// threshold, and taps with a tap count for quick repeats at the same place.
// Dispatched in the engine's UI-events phase; positions are pixels with the
// origin at the bottom-left; times are unscaled seconds. A disabled
// recognizer sends nothing, and touches that began while it was disabled stay
// silent until they lift. A tap needs a single finger on the screen.
//
// The events are signals; a subscription ends with the component that holds it:
//
//     void LogoPlayController::OnEnable() {
//         tap_ = FingerGestures::OnTap.Connect(this, [this](Vector2 p, int n) { OnTap(p, n); });
//     }
//     void LogoPlayController::OnDisable() { tap_.Disconnect(); }
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/Finger.h"

namespace dw {

class FingerGestures : public Component {
public:
    FingerGestures();
    ~FingerGestures() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, dragThreshold, tapMaxDuration, multiTapInterval, multiTapDistance);
    }

    // (finger index, position px)
    static inline Signal<int, Vector2> OnFingerDown;
    // (finger index, position px, seconds held down)
    static inline Signal<int, Vector2, float> OnFingerUp;
    // (finger index, position px, px moved since the previous drag move, or since it went down for the first)
    static inline Signal<int, Vector2, Vector2> OnFingerDragMove;
    // (position px, 1 for a single tap, 2 for a double tap, …)
    static inline Signal<Vector2, int> OnTap;

    // The recognizer in the scene, or nullptr.
    static FingerGestures* Instance();
    // The fingers currently down, by index.
    static const std::vector<Finger>& Fingers();

    static constexpr float kDragThreshold = 5, kTapMaxDuration = 0.5f, kMultiTapInterval = 0.3f, kMultiTapDistance = 50;
    float dragThreshold = kDragThreshold;        // px a finger must move before it drags (and stops being a tap)
    float tapMaxDuration = kTapMaxDuration;      // s from press to release for a tap
    float multiTapInterval = kMultiTapInterval;  // s from one tap's release to the next press to count on
    float multiTapDistance = kMultiTapDistance;  // px between taps that count on

    // The UI-events phase; also forgets all state at engine shutdown.
    static void Dispatch();
    static void Reset();
};

}  // namespace dw
