/*
 * Works out, once per pass, which renderers some camera sees and tells the objects whose answer
 * changed. A pass stamps and tests the collected renderers, then sweeps the previous pass's
 * visible list for ones no longer collected, and notifies last. Renderers kept between passes or
 * during the notifications are held as Ref and checked before use, since they may be gone by then.
 */
#include "engine/render/detail/RendererVisibility.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/detail/HookGuard.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/SceneRenderers.h"

namespace dw {
namespace {
uint64_t gPass = 0;

std::vector<Ref<Renderer>>& WasVisible() {
    static std::vector<Ref<Renderer>> list;
    return list;
}

void Tell(Renderer* r, bool visible) {
    GameObject* go = r->gameObject();
    if (!go) return;
    // Handlers may add or destroy components while they hear it.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : go->components()) listeners.emplace_back(c.get());
    for (const auto& ref : listeners) {
        Component* c = ref.get();
        if (!c) continue;
        if (visible) detail::GuardedHook(c, "OnBecameVisible", [c] { c->OnBecameVisible(); });
        else detail::GuardedHook(c, "OnBecameInvisible", [c] { c->OnBecameInvisible(); });
    }
}

}  // namespace

void RendererVisibility::Update() {
    std::vector<Renderer*> renderers;
    SceneRenderers::Collect(renderers);
    std::vector<CameraView> views;
    for (const Camera* c : Camera::allCameras()) views.push_back(c->ViewFor(Screen::width(), Screen::height()));

    // Incremented before use, so the first pass is 1 and can't match the 0 a new renderer starts
    // with.
    const uint64_t pass = ++gPass;
    std::vector<Ref<Renderer>> nowVisible;
    std::vector<Ref<Renderer>> changed;
    for (Renderer* r : renderers) {
        r->visibilityPass_ = pass;
        // Stays false when there are no cameras, so everything visible until now turns invisible.
        bool seen = false;
        const int layer = r->gameObject()->layer;
        const Bounds b = r->bounds();
        for (const CameraView& v : views)
            if (v.DrawsLayer(layer) && b.Overlaps2D(v.worldRect())) {
                seen = true;
                break;
            }
        if (seen) nowVisible.emplace_back(r);
        if (seen != r->visible_) {
            r->visible_ = seen;
            changed.emplace_back(r);
        }
    }
    // Renderers that were visible and are no longer collected (disabled, deactivated) go invisible too.
    for (const auto& ref : WasVisible()) {
        Renderer* r = ref.get();
        if (!r || !r->visible_) continue;
        if (r->visibilityPass_ != pass) {
            r->visible_ = false;
            changed.emplace_back(r);
        }
    }
    WasVisible() = std::move(nowVisible);
    // Every visible_ flag is settled before the first handler runs, so a handler that asks
    // isVisible() of another collected renderer gets this pass's answer.
    for (const auto& ref : changed)
        if (Renderer* r = ref.get()) Tell(r, r->visible_);
}

void RendererVisibility::Reset() { WasVisible().clear(); }

}  // namespace dw
