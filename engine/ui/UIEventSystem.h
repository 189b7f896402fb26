#pragma once
// The pointer event system: turns the fingers of engine/input into press,
// release, click, drag-start, drag and drag-end events on the object under
// each finger. The object is found by a 2D collider hit test: UI objects first
// (front-most panel and widget depth first), then world objects under each
// camera (front-most camera, then the hit object's sorting layer and order).
// Each finger keeps its own pressed object, so two fingers press two objects.
// Events go to every active, enabled UIEventHandler on the hit object.
// Runs in the engine's UIEvents phase. Positions and deltas are screen pixels
// with the origin at the bottom-left.
#include <vector>

#include "engine/core/Math.h"

namespace dw {

class GameObject;

class UIEventSystem {
public:
    // The object under the pointer at the latest finger down or move; nullptr over nothing.
    static GameObject* hoveredObject();
    // While an event is delivered: the object it is delivered to. Otherwise the
    // object pressed by the latest finger that is still down; nullptr when none.
    static GameObject* currentTouchObject();
    // The finger of the event being delivered; -1 outside a delivery.
    static int currentTouchID();
    // What `finger` pressed and still holds; nullptr when it pressed nothing or is up.
    static GameObject* pressedObject(int finger);

    // How far (screen px) a finger may travel from its press and still click;
    // beyond it the press becomes a drag. Default 10, or content/settings.json ui.dragThreshold.
    static float dragThreshold();
    static void setDragThreshold(float pixels);

    // The object a press at `screenPx` would hit; nullptr when there is none.
    static GameObject* Raycast(Vector2 screenPx);
    // Every object with a collider under `screenPx`, front-most first.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPx);

    // Internal: the UIEvents phase and engine reset.
    static void ProcessFrame();
    static void Reset();
};

}  // namespace dw
