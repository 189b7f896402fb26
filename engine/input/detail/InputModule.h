#pragma once
// Internal: the input module's entries in the engine's wiring table.
namespace dw {

struct InputModule {
    static void Register();  // component kinds and resource loaders, once per process
    static void ProcessEvents();     // Input: device events (and injected ones) of this frame
    static void DispatchGestures();  // UIEvents: first, so a recognizer a press disables still saw it
    static void Reset();
};

}  // namespace dw
