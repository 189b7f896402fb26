#pragma once
// The game's window: SDL video, a resizable window titled "digworks" of the
// --size given (1280x720 by default), drawn with an accelerated renderer when
// the machine has one and a software one otherwise. F11 toggles fullscreen;
// losing focus pauses the game (time scale 0, restored on focus). With
// --headless there is no window and no SDL video, but the size still answers.
//
// The input module polls SDL events and passes the ones it does not use
// (window events, F11) to HandleEvent.
union SDL_Event;
struct SDL_Surface;
struct SDL_Window;

namespace dw {

class RenderTarget;

struct WindowSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

class Window {
public:
    // True while a real window is open.
    static bool IsOpen();
    // The drawable size in pixels; without a window, the size the engine was started with.
    static WindowSize Size();
    // Dots per inch of the window's display; 96 when unknown.
    static float Dpi();

    // Window events (resize, focus, close) and the F11 key.
    static void HandleEvent(const SDL_Event& event);
    // True while the game is paused because the window lost focus (audio reads this).
    static bool Paused();
    static bool IsFullscreen();
    static void SetFullscreen(bool fullscreen);

    // Draws the world, the overlays and the last GUI pass into `surface` with a
    // software renderer (no video driver needed). False with a log line on failure.
    static bool RenderFrameTo(SDL_Surface* surface);

    // The SDL window, or nullptr (headless, offscreen, or no display).
    static SDL_Window* Handle();

    // Engine: the window's render target (nullptr without a window), showing a frame.
    static RenderTarget* Target();
    static void Present();
    static void PresentSurface(SDL_Surface* surface);
};

}  // namespace dw
