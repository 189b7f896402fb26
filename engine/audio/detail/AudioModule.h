#pragma once
// Internal: the audio module's entries in the engine's wiring table.
namespace dw {

struct AudioModule {
    static void Register();  // component kinds and resource loaders, once per process
    static void Open();    // Startup: the device, or the null output when headless
    static void Update();  // FrameStart: the null output advances with time
    static void Reset();

    static void RegisterClipLoader();  // .ogg, .wav, bundle entries of kind "audio"
};

}  // namespace dw
