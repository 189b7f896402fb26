#pragma once
// Forwards its object's became-visible / became-invisible notifications to two
// optional action lists (used to pause animators and loops off screen). Each
// list is a signal; an action is owned by a component and ends with it:
//
//     VisibleEvent::Get(gameObject())->Event_BecameInvisible.Connect(this, [this] { animator->setEnabled(false); });
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace dw {

class VisibleEvent : public Component {
public:
    VisibleEvent() { callbacks_ = 0; }

    Signal<> Event_BecameVisible;
    Signal<> Event_BecameInvisible;

    // The object's VisibleEvent, added when it has none.
    static VisibleEvent* Get(GameObject* object);

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace dw
