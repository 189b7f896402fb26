/*
 * Owns the single SDL window and the state around it: start options, last known pixel size and the
 * pause token held while focus is away. Open records the options first and then tries to create
 * the window; when that fails it only logs, and the other methods treat the null window as
 * offscreen drawing. HandleEvent turns SDL events into size updates, pausing, fullscreen changes
 * and quit requests. Close puts everything back to defaults so that Open can run again.
 */
#include "engine/core/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"

namespace dw {
namespace {

constexpr float kUnknownDpi = 96;

struct State {
    SDL_Window* window = nullptr;
    WindowOptions options;
    bool videoStarted = false;
    PauseToken pause;  // held while the window is out of focus
    WindowSize size;
};
State& S() {
    static State s;
    return s;
}

// Acts only when the state changes, so repeated focus events neither take a second token nor log
// twice.
void Pause(bool pause) {
    State& s = S();
    if (pause == s.pause.held() || s.options.headless) return;
    if (pause) s.pause = Time::Pause();
    else s.pause.reset();
    Log::Info(pause ? "window: lost focus; paused" : "window: focus back; resumed");
}

}  // namespace

void Window::Open(const WindowOptions& o) {
    State& s = S();
    // Stored before the early returns, because Size and DrawsEveryFrame answer from the options
    // even when no window exists.
    s.options = o;
    s.size = {o.width, o.height};
    if (o.headless) return;
    if (o.offscreen) {
        Log::Info("window: none; drawing offscreen");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: cannot start video (") + SDL_GetError() + "); drawing offscreen instead");
        return;
    }
    // Tracked apart from the window: creating the window can still fail, and Close must shut video
    // down in that case too.
    s.videoStarted = true;
    s.window = SDL_CreateWindow("digworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) Log::Error(std::string("window: cannot open a window (") + SDL_GetError() + "); drawing offscreen instead");
}

void Window::Close() {
    State& s = S();
    s.pause.reset();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s = State{};
}

void Window::DropWindow() {
    State& s = S();
    if (!s.window) return;
    // Video and the options stay as they are, so DrawsEveryFrame keeps its answer and Size falls
    // back to the size asked for.
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
}

bool Window::IsOpen() { return S().window != nullptr; }

WindowSize Window::Size() {
    const State& s = S();
    if (s.window) return s.size;
    return {s.options.width, s.options.height};
}

float Window::Dpi() {
    const State& s = S();
    if (!s.window) return kUnknownDpi;
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(s.window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return kUnknownDpi;
}

// Offscreen wins over headless: with both set, frames are still drawn.
bool Window::DrawsEveryFrame() { return !S().options.headless || S().options.offscreen; }

void Window::RefreshSize() {
    State& s = S();
    if (!s.window) return;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(s.window, &w, &h);
    // A size of zero is ignored and the last good one kept, so callers never get an empty drawing
    // area from here.
    if (w > 0 && h > 0) s.size = {w, h};
}

void Window::HandleEvent(const SDL_Event& event) {
    State& s = S();
    if (!s.window) return;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(s.window)) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Pause(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Pause(false); break;
            case SDL_WINDOWEVENT_CLOSE: Platform::Quit(); break;
            default: break;
        }
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        // Key repeats are filtered out above, so holding F11 toggles once.
        SetFullscreen(!IsFullscreen());
    } else if (event.type == SDL_QUIT) {
        Platform::Quit();
    }
}

bool Window::Paused() { return S().pause.held(); }

bool Window::IsFullscreen() {
    const State& s = S();
    // The desktop fullscreen flag includes this bit, so the test covers both kinds of fullscreen.
    return s.window && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    State& s = S();
    if (!s.window) return;
    if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("window: cannot change fullscreen: ") + SDL_GetError());
    // Reread at once, so Size is up to date without waiting for the resize event.
    RefreshSize();
}

SDL_Window* Window::Handle() { return S().window; }

}  // namespace dw
