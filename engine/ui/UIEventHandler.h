#pragma once
// What a component implements to hear the pointer events of its own object
// (a press on the object's 2D collider, its release, a click, a drag). Inherit
// it next to dw::Component; the event system calls it on every active and
// enabled component of the object that was hit. Deltas are screen pixels.
//
//     class TruckButton : public dw::Component, public dw::UIEventHandler {
//         void OnPress(bool pressed) override { ... }
//     };
#include "engine/core/Math.h"

namespace dw {

class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;

    // true when a finger goes down on the object, false when that finger is lifted (wherever it is then).
    virtual void OnPress(bool /*pressed*/) {}
    // A press and release with the finger staying within the drag threshold.
    virtual void OnClick() {}
    // Once the pressing finger has moved beyond the drag threshold.
    virtual void OnDragStart() {}
    // Every move after the drag started; the first one carries the whole way from the press point (screen px).
    virtual void OnDrag(Vector2 /*deltaPx*/) {}
    // When the dragging finger is lifted, before OnPress(false).
    virtual void OnDragEnd() {}
};

}  // namespace dw
