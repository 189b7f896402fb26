#pragma once
// Internal: the network module's entries in the engine's wiring table.
namespace dw {

struct NetModule {
    static void ApplySettings();  // Startup: limits from content/settings.json
    static void Pump();           // FrameStart: downloads advance
};

}  // namespace dw
