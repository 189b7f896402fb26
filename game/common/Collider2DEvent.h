#pragma once
// Forwards its object's 2D contact notifications to six optional action lists,
// so one component can listen to the contacts of child objects. Each list is a
// signal; an action is owned by a component and ends with it:
//
//     Collider2DEvent::Get(wheel)->Event_TriggerEnter2D.Connect(this, [this](GameObject* self, Collider2D* other) { ... });
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace dw {

class Collider2DEvent : public Component {
public:
    Collider2DEvent() { callbacks_ = 0; }

    // (this component's object, the collision record)
    Signal<GameObject*, const Collision2D&> Event_ColliderEnter2D, Event_ColliderStay2D, Event_ColliderExit2D;
    // (this component's object, the other collider)
    Signal<GameObject*, Collider2D*> Event_TriggerEnter2D, Event_TriggerStay2D, Event_TriggerExit2D;

    // The object's Collider2DEvent, added when it has none.
    static Collider2DEvent* Get(GameObject* object);

    void OnCollisionEnter2D(const Collision2D& c) override { Event_ColliderEnter2D.Emit(gameObject(), c); }
    void OnCollisionStay2D(const Collision2D& c) override { Event_ColliderStay2D.Emit(gameObject(), c); }
    void OnCollisionExit2D(const Collision2D& c) override { Event_ColliderExit2D.Emit(gameObject(), c); }
    void OnTriggerEnter2D(Collider2D* o) override { Event_TriggerEnter2D.Emit(gameObject(), o); }
    void OnTriggerStay2D(Collider2D* o) override { Event_TriggerStay2D.Emit(gameObject(), o); }
    void OnTriggerExit2D(Collider2D* o) override { Event_TriggerExit2D.Emit(gameObject(), o); }
};

}  // namespace dw
