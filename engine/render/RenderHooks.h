#pragma once
// Where other modules draw between the world cameras and the immediate-mode
// GUI: the UI toolkit adds an overlay and draws its widgets through the
// DrawContext it is handed. Overlays run every frame in rising `order`; the
// context draws nothing (ctx.drawing() is false) on headless frames that
// take no screenshot. Overlays stay registered across engine restarts:
// remove them with the id when their owner goes away.
#include <functional>

namespace dw {

class DrawContext;

class RenderHooks {
public:
    using Overlay = std::function<void(DrawContext&)>;
    // Returns an id for RemoveOverlay.
    static int AddOverlay(int order, Overlay draw);
    static void RemoveOverlay(int id);
    // Engine: runs every overlay into ctx.
    static void RunOverlays(DrawContext& ctx);
};

}  // namespace dw
