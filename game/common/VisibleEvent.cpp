#include "game/common/VisibleEvent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace dw {

VisibleEvent* VisibleEvent::Get(GameObject* object) {
    if (!object) return nullptr;
    if (auto* e = object->GetComponent<VisibleEvent>()) return e;
    return object->AddComponent<VisibleEvent>();
}

void VisibleEvent::OnBecameVisible() {
    const auto actions = Event_BecameVisible;
    for (const auto& a : actions)
        if (a) a();
}

void VisibleEvent::OnBecameInvisible() {
    const auto actions = Event_BecameInvisible;
    for (const auto& a : actions)
        if (a) a();
}

}  // namespace dw
