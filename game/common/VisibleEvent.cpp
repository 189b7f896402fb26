/*
 * Finds or adds an object's forwarder, with null for a null object, and passes each visibility
 * notification on to its signal.
 */
#include "game/common/VisibleEvent.h"

#include "engine/core/GameObject.h"

namespace dw {

VisibleEvent* VisibleEvent::Get(GameObject* object) {
    if (!object) return nullptr;
    if (auto* e = object->GetComponent<VisibleEvent>()) return e;
    return object->AddComponent<VisibleEvent>();
}

void VisibleEvent::OnBecameVisible() { Event_BecameVisible.Emit(); }
void VisibleEvent::OnBecameInvisible() { Event_BecameInvisible.Emit(); }

}  // namespace dw
