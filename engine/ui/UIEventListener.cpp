#include "engine/ui/UIEventListener.h"

#include "engine/core/ComponentRegistry.h"

namespace dw {

UIEventListener::UIEventListener() { callbacks_ = 0; }

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go || !go->IsAlive()) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

// Each callback is copied before the call: it may replace itself or destroy the object.
void UIEventListener::OnPress(bool pressed) {
    if (auto fn = onPress) fn(gameObject(), pressed);
}

void UIEventListener::OnClick() {
    Ref<UIEventListener> self(this);
    if (auto fn = onClick) fn(gameObject());
    if (self && !onClickCalls.empty()) {
        const EventList calls = onClickCalls;
        calls.Invoke();
    }
}

void UIEventListener::OnDragStart() {
    if (auto fn = onDragStart) fn(gameObject());
}

void UIEventListener::OnDrag(Vector2 deltaPx) {
    if (auto fn = onDrag) fn(gameObject(), deltaPx);
}

void UIEventListener::OnDragEnd() {
    if (auto fn = onDragEnd) fn(gameObject());
}

}  // namespace dw
