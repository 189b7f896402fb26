#pragma once
// Forwards its object's 2D contact notifications to six optional action lists,
// so one component can listen to the contacts of child objects.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace dw {

class Collider2DEvent : public Component {
public:
    using CollisionAction = std::function<void(GameObject* self, const Collision2D& collision)>;
    using TriggerAction = std::function<void(GameObject* self, Collider2D* other)>;
    Collider2DEvent() { callbacks_ = 0; }

    std::vector<CollisionAction> Event_ColliderEnter2D, Event_ColliderStay2D, Event_ColliderExit2D;
    std::vector<TriggerAction> Event_TriggerEnter2D, Event_TriggerStay2D, Event_TriggerExit2D;

    // The object's Collider2DEvent, added when it has none.
    static Collider2DEvent* Get(GameObject* object);

    void OnCollisionEnter2D(const Collision2D& c) override { Fire(Event_ColliderEnter2D, c); }
    void OnCollisionStay2D(const Collision2D& c) override { Fire(Event_ColliderStay2D, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Fire(Event_ColliderExit2D, c); }
    void OnTriggerEnter2D(Collider2D* o) override { Fire(Event_TriggerEnter2D, o); }
    void OnTriggerStay2D(Collider2D* o) override { Fire(Event_TriggerStay2D, o); }
    void OnTriggerExit2D(Collider2D* o) override { Fire(Event_TriggerExit2D, o); }

private:
    template <class List, class Arg> void Fire(const List& list, Arg&& arg) {
        if (list.empty()) return;
        const auto copy = list;  // a handler may change the list
        for (const auto& a : copy)
            if (a) a(gameObject(), arg);
    }
};

}  // namespace dw
