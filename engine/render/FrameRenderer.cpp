/*
 * Runs a frame in three steps that share one Frame. DrawWorld picks the target, draws the scene
 * and overlays and opens the GUI pass; FinishGUI closes that pass and draws it; Present saves due
 * screenshots, updates the window and clears the target. They must run in this order, because the
 * later steps use the target and context chosen by the first. Frame pacing happens as part of the
 * window present, so nothing here waits without a window. RenderFrameTo stands apart, drawing into
 * a caller's surface with its own target and context.
 */
#include "engine/render/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/GUI.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/RenderModule.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/render/detail/ScaledPictures.h"
#include "engine/render/detail/SceneRenderers.h"
#include "engine/render/detail/Screenshots.h"

namespace dw {
namespace {

// Lives across frames. The target is borrowed from window or offscreen, never owned, and is null
// again once a frame has been presented.
struct Frame {
    std::unique_ptr<RenderTarget> window;     // what the window shows; null without a window
    uint64_t lastPresent = 0;                 // performance counter at the last present, for pacing
    int refreshRate = 60;                     // of the window's display
    std::unique_ptr<RenderTarget> offscreen;  // offscreen runs keep it; screenshot frames make one
    RenderTarget* target = nullptr;           // what this frame draws into; null: nothing
    bool shooting = false;
    DrawContext ctx{0, 0};
};
Frame& F() {
    static Frame f;
    return f;
}

bool DrawsEveryFrame() { return Window::DrawsEveryFrame(); }
RenderTarget* WindowTarget() { return F().window.get(); }

// Out of focus or minimised nobody watches: a couple of frames a second, back at once when it returns.
constexpr double kIdleFrame = 0.5;
// Limits how late the loop in Pace notices a change; a full idle wait takes about ten naps.
constexpr uint32_t kIdleNapMs = 50;

bool Unwatched() {
    SDL_Window* w = Window::Handle();
    return w && ((SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 || Window::Paused());
}

double Seconds(uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

// At most one frame per display refresh: vsync waits in the present, otherwise the rest of the frame is slept.
void Pace() {
    Frame& f = F();
    if (Unwatched()) {
        // Naps, not one long wait: events keep arriving while unfocused and must not wake a frame each.
        while (Unwatched() && Seconds(SDL_GetPerformanceCounter() - f.lastPresent) < kIdleFrame) {
            SDL_Delay(kIdleNapMs);
            // Updates the window's flags, so Unwatched can turn false during the loop. Events are
            // only gathered into SDL's queue, not removed, so the main loop still receives them.
            SDL_PumpEvents();
        }
        f.lastPresent = SDL_GetPerformanceCounter();
        return;
    }
    const int target = Time::targetFrameRate();
    // The present has already waited for the display here. A positive target frame rate skips this
    // branch and sleeps below, even with vsync on.
    if (f.window && f.window->vsync() && target <= 0) {
        f.lastPresent = SDL_GetPerformanceCounter();
        return;
    }
    const double frame = 1.0 / (target > 0 ? target : f.refreshRate);
    const double elapsed = Seconds(SDL_GetPerformanceCounter() - f.lastPresent);
    // At 60 Hz a frame is 16.67 ms; if 10 ms have passed, the remaining 6.67 is cut to a 6 ms
    // sleep. A late frame does not sleep at all.
    if (elapsed < frame) SDL_Delay(uint32_t((frame - elapsed) * 1000.0));
    f.lastPresent = SDL_GetPerformanceCounter();
}

void PresentWindow() {
    Frame& f = F();
    if (!f.window) return;
    SDL_RenderPresent(f.window->renderer());
    Pace();
    Window::RefreshSize();
}

// Stretches the surface over the whole window, first lifting any clip left by earlier drawing. If
// the texture cannot be made the present still runs, so the loop stays paced.
void PresentSurfaceInWindow(SDL_Surface* surface) {
    Frame& f = F();
    if (!f.window || !surface) return;
    SDL_Renderer* r = f.window->renderer();
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface)) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_DestroyTexture(t);
    }
    PresentWindow();
}

// Sort keys are read once per renderer, so comparisons need not touch the renderer again.
// sceneIndex is the position in the list from SceneRenderers::Collect.
struct Queued {
    int layer;
    int order;
    size_t sceneIndex;
    Renderer* renderer;
};

void BeginFrame() {
    Frame& f = F();
    const int w = Screen::width(), h = Screen::height();
    // Decided once and remembered, so PresentFrame follows the same choice as the drawing.
    f.shooting = Screenshots::AnyDue(Time::unscaledTime());
    f.target = nullptr;
    RenderTarget* window = WindowTarget();
    // A screenshot frame draws into a surface (and the window gets a copy), so that it needs no display.
    if (f.shooting || (!window && DrawsEveryFrame())) {
        // Reused while the screen size stays the same, and replaced when it changes.
        if (!f.offscreen || f.offscreen->width() != w || f.offscreen->height() != h) f.offscreen = RenderTarget::Offscreen(w, h);
        f.target = f.offscreen.get();
    } else if (window) {
        f.target = window;
    }
    // Without a target the context still carries the screen size, which overlays and the GUI pass
    // receive although nothing is drawn.
    f.ctx = f.target ? DrawContext(f.target) : DrawContext(w, h);
    if (f.ctx.drawing()) FrameRenderer::DrawWorld(f.ctx);
    RenderHooks::RunOverlays(f.ctx);
    GUI::BeginPass(w, h);
}

void FinishGUI() {
    Frame& f = F();
    // Must come before Replay: EndPass hands over the new recording, and without it Replay would
    // draw the previous pass.
    GUI::EndPass();
    if (f.ctx.drawing()) GUI::Replay(f.ctx);
}

void PresentFrame() {
    Frame& f = F();
    if (f.target && f.shooting) {
        // SDL batches its drawing, so the commands must be flushed before the surface's pixels are
        // read.
        SDL_RenderFlush(f.target->renderer());
        Screenshots::SaveDue(Time::unscaledTime(), f.target->surface());
    }
    if (WindowTarget()) {
        // The frame went into the offscreen surface, so the window receives a copy and does not
        // miss a picture.
        if (f.target && f.target != WindowTarget()) {
            SDL_RenderFlush(f.target->renderer());
            PresentSurfaceInWindow(f.target->surface());
        } else {
            PresentWindow();
        }
    }
    ScaledPictures::EndFrame();
    // Kept only by runs that draw each frame without a window; a surface made for one screenshot
    // is freed here.
    if (!DrawsEveryFrame() || WindowTarget()) f.offscreen.reset();
    f.target = nullptr;
    f.shooting = false;
    f.ctx = DrawContext(0, 0);
}

void ResetFrame() {
    Frame& f = F();
    // The context and target go first because they refer to the render targets destroyed below.
    f.ctx = DrawContext(0, 0);
    f.target = nullptr;
    f.offscreen.reset();
    f.window.reset();
    ScaledPictures::Clear();
    Screenshots::Reset();
}

}  // namespace

void FrameRenderer::DrawWorld(DrawContext& ctx) {
    std::vector<Camera*> cameras = Camera::allCameras();
    // Stable, so cameras of equal depth keep their order from allCameras.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        ctx.Clear(Color::Black());
        return;
    }
    std::vector<Renderer*> renderers;
    SceneRenderers::Collect(renderers);
    std::vector<Queued> queue;
    queue.reserve(renderers.size());
    bool first = true;
    for (const Camera* cam : cameras) {
        const CameraView view = cam->ViewFor(ctx.width(), ctx.height());
        // Only the camera with the lowest depth clears; with depths -1 and 5, the second draws
        // over the first one's picture. A first camera that has no solid colour clears to black.
        if (first) {
            ctx.Clear(cam->clearFlags == CameraClearFlags::SolidColor ? cam->backgroundColor : Color::Black());
            first = false;
        }
        const Rect seen = view.worldRect();
        queue.clear();
        for (size_t i = 0; i < renderers.size(); ++i) {
            Renderer* r = renderers[i];
            if (!view.DrawsLayer(r->gameObject()->layer) || !r->bounds().Overlaps2D(seen)) continue;
            queue.push_back({r->sortingLayerID(), r->sortingOrder, i, r});
        }
        // sceneIndex is unique, which makes the order complete, so a plain sort gives the same
        // result each frame. As layer, order and index, (0,2,1), (0,1,7), (1,0,0) are drawn with
        // indices 7, 1, 0.
        std::sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sceneIndex < b.sceneIndex;
        });
        for (const Queued& q : queue) q.renderer->Draw(ctx, view);
    }
}

void FrameRenderer::DrawFrame(DrawContext& ctx) {
    DrawWorld(ctx);
    RenderHooks::RunOverlays(ctx);
    GUI::Replay(ctx);
}

void RenderModule::AttachWindow() {
    Frame& f = F();
    SDL_Window* window = Window::Handle();
    if (!window) return;
    f.window = RenderTarget::ForWindow(window);
    // With no render target the window is given up, and f.window stays null, which the frame steps
    // treat as having no window.
    if (!f.window) {
        Window::DropWindow();
        Log::Error("window: drawing offscreen instead");
        return;
    }
    Window::RefreshSize();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // SDL reports a rate of 0 when it is unknown. Falling back to 60 then, or when a query fails,
    // also keeps Pace from dividing by zero.
    f.refreshRate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    Log::Info("window: at most " + std::to_string(f.refreshRate) + " frames a second" + (f.window->vsync() ? " (vsync)" : ""));
    f.lastPresent = SDL_GetPerformanceCounter();
}

// Opens no GUI pass, so the GUI it shows is the last finished one. The flush makes sure the pixels
// are in the surface on return.
bool FrameRenderer::RenderFrameTo(SDL_Surface* surface) {
    if (!surface) {
        Log::Error("window: RenderFrameTo needs a surface");
        return false;
    }
    auto target = RenderTarget::ForSurface(surface);
    if (!target) return false;
    DrawContext ctx(target.get());
    DrawFrame(ctx);
    SDL_RenderFlush(target->renderer());
    return true;
}

void RenderModule::DrawWorld() { BeginFrame(); }
void RenderModule::FinishGUI() { dw::FinishGUI(); }
void RenderModule::Present() { PresentFrame(); }
void RenderModule::ResetFrame() { dw::ResetFrame(); }

}  // namespace dw
