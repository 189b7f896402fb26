#pragma once
// Internal to the UI toolkit: which objects lie under a screen point, judged
// by their 2D colliders (box, circle, polygon; edges have no inside) at their
// transforms as they are now, so objects moved this frame or while the game
// is paused are hit where they are drawn. UI objects come first, front-most
// first (root, then panel depth, widget depth and hierarchy order); then world
// objects seen by each camera, front-most camera first and, under one camera,
// by the sorting layer and order of the object's renderer. Disabled colliders
// and colliders hidden by a clipping panel are not hit.
#include <vector>

#include "engine/core/Math.h"

namespace dw {

class Collider2D;
class GameObject;

class UIHitTest {
public:
    // Objects under `screenPx` (pixels, origin bottom-left), front-most first, each once.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPx);
    // Whether a world point lies inside the collider's shape as placed by its transform now.
    static bool Contains(const Collider2D& collider, Vector2 worldPoint);
};

}  // namespace dw
