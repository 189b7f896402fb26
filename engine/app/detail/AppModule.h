#pragma once
// Internal: the app layer's entries in the engine's wiring table.
namespace dw {

struct AppModule {
    static void ApplyContentOverride();  // Startup, first: nothing may read content from the wrong place
    static void OpenWindow();            // Startup
    static void LoadScreenshots();       // Startup: --screenshot
    static void StartScript();           // Startup: --script
    static void StartRecorder();         // Startup, after the script so recording over a replay reads it first
    static void PlayScript();            // Input, ahead of the input module: its events go into this frame
    static void StopRecorder();          // Reset, first: closes the recording with the last wait
    static void ResetScript();
    static void CloseWindow();
    static void ClearContentOverride();  // Reset, last
};

}  // namespace dw
