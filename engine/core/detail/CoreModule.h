#pragma once
// Internal: the core module's entries in the engine's wiring table.
namespace dw {

struct CoreModule {
    static void Register();  // component kinds and resource loaders, once per process
    static void PumpBundleReads();  // FrameStart: asynchronous reads out of loaded bundles
    static void Reset();

    static void RegisterResourceLoaders();  // templates, JSON and text files
};

}  // namespace dw
