#pragma once
// Forwards its object's became-visible / became-invisible notifications to two
// optional action lists (used to pause animators and loops off screen).
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace dw {

class VisibleEvent : public Component {
public:
    using Action = std::function<void()>;
    VisibleEvent() { callbacks_ = 0; }

    std::vector<Action> Event_BecameVisible;
    std::vector<Action> Event_BecameInvisible;

    // The object's VisibleEvent, added when it has none.
    static VisibleEvent* Get(GameObject* object);

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace dw
