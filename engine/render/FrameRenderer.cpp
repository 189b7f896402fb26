#include "engine/render/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/EngineHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/GUI.h"
#include "engine/render/Material.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderers.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshots.h"

namespace dw {
namespace {

struct Frame {
    std::unique_ptr<RenderTarget> offscreen;  // offscreen runs keep it; screenshot frames make one
    RenderTarget* target = nullptr;           // what this frame draws into; null: nothing
    bool shooting = false;
    DrawContext ctx{0, 0};
};
Frame& F() {
    static Frame f;
    return f;
}

bool DrawsEveryFrame() { return !Engine::Options().headless || Engine::Options().offscreen; }

struct Queued {
    int layer;
    int order;
    size_t sceneIndex;
    Renderer* renderer;
};

void BeginFrame() {
    Frame& f = F();
    const int w = Screen::width(), h = Screen::height();
    f.shooting = Screenshots::AnyDue(Time::unscaledTime());
    f.target = nullptr;
    RenderTarget* window = Window::Target();
    // A screenshot frame draws into a surface (and the window gets a copy), so that it needs no display.
    if (f.shooting || (!window && DrawsEveryFrame())) {
        if (!f.offscreen || f.offscreen->width() != w || f.offscreen->height() != h) f.offscreen = RenderTarget::Offscreen(w, h);
        f.target = f.offscreen.get();
    } else if (window) {
        f.target = window;
    }
    f.ctx = f.target ? DrawContext(f.target) : DrawContext(w, h);
    if (f.ctx.drawing()) FrameRenderer::DrawWorld(f.ctx);
    RenderHooks::RunOverlays(f.ctx);
    GUI::BeginPass(w, h);
}

void FinishGUI() {
    Frame& f = F();
    GUI::EndPass();
    if (f.ctx.drawing()) GUI::Replay(f.ctx);
}

void PresentFrame() {
    Frame& f = F();
    if (f.target && f.shooting) {
        SDL_RenderFlush(f.target->renderer());
        Screenshots::SaveDue(Time::unscaledTime(), f.target->surface());
    }
    if (Window::Target()) {
        if (f.target && f.target != Window::Target()) {
            SDL_RenderFlush(f.target->renderer());
            Window::PresentSurface(f.target->surface());
        } else {
            Window::Present();
        }
    }
    if (!DrawsEveryFrame() || Window::Target()) f.offscreen.reset();
    f.target = nullptr;
    f.shooting = false;
    f.ctx = DrawContext(0, 0);
}

void ResetFrame() {
    Frame& f = F();
    f.ctx = DrawContext(0, 0);
    f.target = nullptr;
    f.offscreen.reset();
    Screenshots::Reset();
}

const HookRegistrar kStartup(EnginePhase::Startup, 0, "screenshots", &Screenshots::Load);
const HookRegistrar kRender(EnginePhase::Render, 0, "draw world", &BeginFrame);
const HookRegistrar kGUI(EnginePhase::GUI, 0, "draw gui", &FinishGUI);
const HookRegistrar kPresent(EnginePhase::Present, 0, "present", &PresentFrame);
const HookRegistrar kReset(EnginePhase::Reset, 20, "frame", &ResetFrame);

}  // namespace

void FrameRenderer::DrawWorld(DrawContext& ctx) {
    std::vector<Camera*> cameras = Camera::allCameras();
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
        std::sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sceneIndex < b.sceneIndex;
        });
        for (const Queued& q : queue) {
            ctx.setBlend(q.renderer->blendMode());
            q.renderer->Draw(ctx, view);
        }
        ctx.setBlend(BlendMode::Alpha);
    }
}

void FrameRenderer::DrawFrame(DrawContext& ctx) {
    DrawWorld(ctx);
    RenderHooks::RunOverlays(ctx);
    GUI::Replay(ctx);
}

}  // namespace dw
