#pragma once
// Internal to the UI toolkit: which objects lie under a screen point, judged
// by their 2D colliders (box, circle, polygon; edges have no inside) at their
// transforms as they are now, so objects moved this frame or while the game
// is paused are hit where they are drawn. UI objects come first, front-most
// first (root, then panel depth, widget depth and hierarchy order); then world
// objects seen by each camera, front-most camera first and, under one camera,
// by the sorting layer and order of the object's renderer. Disabled colliders
// and colliders hidden by a clipping panel are not hit.
//
// Small fingers miss small targets, so a collider thinner than
// kMinTouchSize pixels on a 720-pixel-high screen (scaled with the screen's
// height) also answers touches up to half that size outside its shape. Such a
// near touch ranks like a hit on that object; between two objects drawn at
// the same place in the order, a real hit beats a near one and the nearer
// near one wins.
#include <vector>

#include "engine/core/Math.h"

namespace dw {

class Collider2D;
class GameObject;

class UIHitTest {
public:
    static constexpr float kMinTouchSize = 64;  // pixels at a screen height of 720

    // Objects under `screenPx` (pixels, origin bottom-left), front-most first, each once.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPx);
    // Whether a world point lies inside the collider's shape as placed by its transform now.
    static bool Contains(const Collider2D& collider, Vector2 worldPoint);
    // How far (world units) `worldPoint` lies outside the collider's shape, 0 inside, and
    // the shape's thinnest width; both negative for a shape with no inside.
    struct Reach {
        float distance = -1;
        float thinnest = -1;
    };
    static Reach Measure(const Collider2D& collider, Vector2 worldPoint);
    // Whether a touch at `worldPoint` reaches the collider, given how many world units one
    // screen pixel spans where it is seen; `distance` gets how far outside its shape it was.
    static bool Touches(const Collider2D& collider, Vector2 worldPoint, float unitsPerPixel, float* distance = nullptr);

private:
    // Measure, but a point farther than `within` (>= 0) from the shape's bounds only gets that distance.
    static Reach MeasureWithin(const Collider2D& collider, Vector2 worldPoint, float within);
};

}  // namespace dw
