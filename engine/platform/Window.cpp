/*
 * Keeps the single game window, its render target and the pause held while it is out of focus, all
 * in one shared State. Open fills that state and Close empties it; in headless or offscreen runs,
 * or when SDL fails, window and target stay null and the other calls fall back or do nothing.
 * HandleEvent turns SDL events into resizes, pauses and quit requests. Present shows a frame,
 * waits out the rest of its time and then reads the drawable size again.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/detail/PlatformModule.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTarget.h"

namespace dw {
namespace {

constexpr float kUnknownDpi = 96;

// After Open, window and target are either both set or both null. The target draws into the
// window, so it must be destroyed first.
struct State {
    SDL_Window* window = nullptr;
    std::unique_ptr<RenderTarget> target;
    bool videoStarted = false;
    PauseToken pause;  // held while the window is out of focus
    WindowSize size;
    uint64_t lastPresent = 0;
};
State& S() {
    static State s;
    return s;
}

// Asks the renderer for real pixels, which on a high-DPI display can exceed the window's size:
// 1280x720 at double scale gives 2560x1440. A failed or zero answer keeps the last good size.
void RefreshSize() {
    State& s = S();
    if (!s.target) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(s.target->renderer(), &w, &h) == 0 && w > 0 && h > 0) s.size = {w, h};
}

void Open() {
    State& s = S();
    const EngineOptions& o = Engine::Options();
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
    // Set before the window is made, so Close also shuts video down when a later step fails.
    s.videoStarted = true;
    s.window = SDL_CreateWindow("digworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        Log::Error(std::string("window: cannot open a window (") + SDL_GetError() + "); drawing offscreen instead");
        return;
    }
    s.target = RenderTarget::ForWindow(s.window);
    if (!s.target) {
        // Undoes the window so that IsOpen() and Size() answer as for an offscreen run.
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        Log::Error("window: drawing offscreen instead");
        return;
    }
    RefreshSize();
    s.lastPresent = SDL_GetPerformanceCounter();
}

// Releases things in reverse order: the pause, so that game time is not left stopped, then the
// renderer, its window and the video subsystem. It also works after a partial Open or when nothing
// was opened.
void Close() {
    State& s = S();
    s.pause.reset();
    s.target.reset();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s = State{};
}

// Does nothing when already in the state asked for, so repeated focus events neither take a second
// token nor log twice.
void Pause(bool pause) {
    State& s = S();
    if (pause == s.pause.held() || Engine::Options().headless) return;
    if (pause) s.pause = Time::Pause();
    else s.pause.reset();
    Log::Info(pause ? "window: lost focus; paused" : "window: focus back; resumed");
}

// Without vsync (or with a target frame rate) the loop would spin; wait out the rest of the frame.
void Pace() {
    State& s = S();
    const int target = Time::targetFrameRate();
    if (s.target && s.target->vsync() && target <= 0) return;
    // With neither vsync nor a target rate, frames are held to 60 per second.
    const double frame = 1.0 / (target > 0 ? target : 60);
    const double freq = double(SDL_GetPerformanceFrequency());
    const double elapsed = double(SDL_GetPerformanceCounter() - s.lastPresent) / freq;
    // SDL_Delay takes whole milliseconds, so the wait is rounded down: at a target of 50, a frame
    // that took 12.5 ms of its 20 waits 7 ms.
    if (elapsed < frame) SDL_Delay(uint32_t((frame - elapsed) * 1000.0));
    // Read after the wait, so a late frame is not made up for by shortening the next one.
    s.lastPresent = SDL_GetPerformanceCounter();
}

}  // namespace

void PlatformModule::OpenWindow() { Open(); }
void PlatformModule::CloseWindow() { Close(); }

bool Window::IsOpen() { return S().window != nullptr; }

// Without a window the answer comes from the options, so it holds before Open and after Close too.
WindowSize Window::Size() {
    const State& s = S();
    if (s.window) return s.size;
    return {Engine::Options().width, Engine::Options().height};
}

float Window::Dpi() {
    const State& s = S();
    if (!s.window) return kUnknownDpi;
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(s.window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return kUnknownDpi;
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
            // Only requests a quit; the window stays open until CloseWindow.
            case SDL_WINDOWEVENT_CLOSE: Platform::Quit(); break;
            default: break;
        }
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        // Key repeats are filtered out above, or holding F11 would flip the mode back and forth.
        SetFullscreen(!IsFullscreen());
    } else if (event.type == SDL_QUIT) {
        Platform::Quit();
    }
}

bool Window::Paused() { return S().pause.held(); }

bool Window::IsFullscreen() {
    const State& s = S();
    // SDL's desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // the mode SetFullscreen uses.
    return s.window && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    State& s = S();
    if (!s.window) return;
    if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("window: cannot change fullscreen: ") + SDL_GetError());
    // Desktop fullscreen keeps the display's resolution and resizes the window instead, so the
    // drawable size has to be read again.
    RefreshSize();
}

// Uses a target of its own and none of the window's state, so it also works in headless runs.
bool Window::RenderFrameTo(SDL_Surface* surface) {
    if (!surface) {
        Log::Error("window: RenderFrameTo needs a surface");
        return false;
    }
    auto target = RenderTarget::ForSurface(surface);
    if (!target) return false;
    DrawContext ctx(target.get());
    FrameRenderer::DrawFrame(ctx);
    // SDL may batch draw commands; without the flush the surface could be returned before they are
    // carried out.
    SDL_RenderFlush(target->renderer());
    return true;
}

SDL_Window* Window::Handle() { return S().window; }
RenderTarget* Window::Target() { return S().target.get(); }

// Without a target this returns before Pace, so headless and offscreen runs are not slowed down
// here.
void Window::Present() {
    State& s = S();
    if (!s.target) return;
    SDL_RenderPresent(s.target->renderer());
    Pace();
    RefreshSize();
}

void Window::PresentSurface(SDL_Surface* surface) {
    State& s = S();
    if (!s.target || !surface) return;
    SDL_Renderer* r = s.target->renderer();
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface)) {
        // Clears any clip left by earlier drawing, which would crop the picture. The null
        // rectangles below stretch the whole surface over the whole output.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_DestroyTexture(t);
    }
    Present();
}

}  // namespace dw
