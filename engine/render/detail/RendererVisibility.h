#pragma once
// The visibility pass after LateUpdate: for every enabled renderer on an
// active object, whether any enabled camera (by its culling mask and view)
// sees its bounds. When that changes, every component of the renderer's
// object hears OnBecameVisible or OnBecameInvisible; a renderer that is
// disabled, deactivated or loses its last camera becomes invisible.
namespace dw {

class RendererVisibility {
public:
    static void Update();
    static void Reset();
};

}  // namespace dw
