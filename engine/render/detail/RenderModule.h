#pragma once
// Internal: the render module's entries in the engine's wiring table.
namespace dw {

struct RenderModule {
    static void Register();  // component kinds and resource loaders, once per process
    static void AttachWindow();       // Startup, after the window opens: its renderer (or offscreen drawing)
    static void SimulateParticles();  // Tweens, after the UI tweeners
    static void UpdateVisibility();   // Visibility: became-visible / invisible notifications
    static void DrawWorld();          // Render: world cameras, then UI
    static void FinishGUI();          // GUI: immediate-mode passes, then the frame is complete
    static void Present();            // Present: shown, screenshots taken
    static void Reset();

    // Parts of Reset, in the files that own the state.
    static void ResetAtlases();
    static void ResetFonts();
    static void ResetFrame();

    static void RegisterPictureLoaders();  // .png, .jpg
};

}  // namespace dw
