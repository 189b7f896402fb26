#pragma once
// Internal: the animation module's entries in the engine's wiring table.
namespace dw {

struct AnimModule {
    static void Register();  // component kinds and resource loaders, once per process
    static void Update();  // Animators: every animator advances
    static void Reset();

    static void RegisterClipLoader();        // "animationClip" documents
    static void RegisterControllerLoader();  // "animatorController" documents
};

}  // namespace dw
