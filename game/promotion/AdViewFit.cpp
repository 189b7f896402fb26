/*
 * Scales its object evenly by screen width over designWidth and lifts it half the screen height; a
 * width of 2048 gives scale 2.
 */
#include "game/promotion/AdViewFit.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"

namespace dw {

void AdViewFit::Fit() {
    const UIRoot* root = UIRoot::Find(gameObject());
    if (!root || designWidth <= 0) return;
    const Vector2 screen = root->activeSize();
    const float scale = screen.x / designWidth;
    transform()->setLocalScale({scale, scale, 1});
    transform()->setLocalPosition({0, screen.y * 0.5f, 0});
}


}  // namespace dw
