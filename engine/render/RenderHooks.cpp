#include "engine/render/RenderHooks.h"

#include <algorithm>
#include <vector>

namespace dw {
namespace {
struct Entry {
    int id;
    int order;
    RenderHooks::Overlay draw;
};
std::vector<Entry>& Overlays() {
    static std::vector<Entry> overlays;
    return overlays;
}
int gNextId = 1;
}  // namespace

int RenderHooks::AddOverlay(int order, Overlay draw) {
    auto& o = Overlays();
    const int id = gNextId++;
    // Stable by order: equal orders keep the order they were added in.
    auto at = std::upper_bound(o.begin(), o.end(), order, [](int ord, const Entry& e) { return ord < e.order; });
    o.insert(at, Entry{id, order, std::move(draw)});
    return id;
}

void RenderHooks::RemoveOverlay(int id) {
    auto& o = Overlays();
    o.erase(std::remove_if(o.begin(), o.end(), [id](const Entry& e) { return e.id == id; }), o.end());
}

void RenderHooks::RunOverlays(DrawContext& ctx) {
    // A copy: an overlay may add or remove overlays while it draws.
    const std::vector<Entry> overlays = Overlays();
    for (const Entry& e : overlays)
        if (e.draw) e.draw(ctx);
}

}  // namespace dw
