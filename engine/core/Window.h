#pragma once
// The game's window, as the OS layer sees it: SDL video, a resizable window
// titled "digworks" of the size asked for (1280x720 by default). F11 toggles
// fullscreen; losing focus pauses the game (a pause token, released on focus).
// With --headless there is no window and no SDL video, but the size still
// answers. What the window shows is the render module's (FrameRenderer): it
// gives the window a renderer when it opens, or closes it when it cannot.
//
// The input module polls SDL events and passes the ones it does not use
// (window events, F11) to HandleEvent.
union SDL_Event;
struct SDL_Window;

namespace dw {

struct WindowSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

struct WindowOptions {
    bool headless = true;    // no window, no video
    bool offscreen = false;  // no window; frames are drawn into a surface
    int width = 1280, height = 720;
};

class Window {
public:
    // Engine start (the app layer): opens the window unless headless or offscreen.
    static void Open(const WindowOptions& options);
    static void Close();
    // Closes the window but not the run: frames are drawn offscreen (the renderer could not draw into it).
    static void DropWindow();

    // True while a real window is open.
    static bool IsOpen();
    // The drawable size in pixels; without a window, the size the engine was started with.
    static WindowSize Size();
    // Dots per inch of the window's display; 96 when unknown.
    static float Dpi();
    // Every frame is drawn: a window was asked for (it may have failed), or --offscreen.
    static bool DrawsEveryFrame();

    // Window events (resize, focus, close) and the F11 key.
    static void HandleEvent(const SDL_Event& event);
    // True while the game is paused because the window lost focus (audio reads this).
    static bool Paused();
    static bool IsFullscreen();
    static void SetFullscreen(bool fullscreen);

    // The SDL window, or nullptr (headless, offscreen, or no display).
    static SDL_Window* Handle();
    // Rereads the drawable size (after a resize, or once something draws into the window).
    static void RefreshSize();
};

}  // namespace dw
