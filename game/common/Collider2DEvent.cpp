/*
 * Finds an object's forwarder or adds one, so repeated calls share the same signals; null gives
 * null.
 */
#include "game/common/Collider2DEvent.h"

#include "engine/core/GameObject.h"

namespace dw {

Collider2DEvent* Collider2DEvent::Get(GameObject* object) {
    if (!object) return nullptr;
    if (auto* e = object->GetComponent<Collider2DEvent>()) return e;
    return object->AddComponent<Collider2DEvent>();
}

}  // namespace dw
