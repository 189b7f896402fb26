#pragma once
// Draws a frame: every camera in rising depth (the first clears), each
// drawing the renderers it sees sorted by sorting layer, sorting order and
// scene order; then the UI toolkit's overlays; then the last immediate-mode
// GUI pass. Also runs the frame's drawing hooks: what to draw into (the
// window, an offscreen surface, or nothing on headless frames), screenshots
// due this frame, and presenting.
struct SDL_Surface;

namespace dw {

class DrawContext;

class FrameRenderer {
public:
    // The world as the enabled cameras see it.
    static void DrawWorld(DrawContext& ctx);
    // World, overlays and the last GUI pass.
    static void DrawFrame(DrawContext& ctx);
    // The same into `surface`, with a software renderer (no video driver needed). False with a log line on failure.
    static bool RenderFrameTo(SDL_Surface* surface);
};

}  // namespace dw
