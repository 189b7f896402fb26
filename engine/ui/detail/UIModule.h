#pragma once
// Internal: the UI toolkit's entries in the engine's wiring table.
namespace dw {

struct UIModule {
    static void Register();  // component kinds and resource loaders, once per process
    static void ProcessEvents();  // UIEvents: pointer events, after the gestures
    static void StepTweeners();   // Tweens: after the value tweens
    static void Reset();

    static void AddDrawPass();  // the widgets' overlay between the world cameras and the GUI
};

}  // namespace dw
