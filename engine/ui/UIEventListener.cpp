/*
 * Passes an object's pointer events on to signals, giving each the object itself. Get finds the
 * listener or adds one, so callers need not prepare the object.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/GameObject.h"

namespace dw {

UIEventListener::UIEventListener() { callbacks_ = 0; }

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go || !go->IsAlive()) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

// A handler may destroy the object; the signals skip handlers whose owners are gone.
void UIEventListener::OnPress(bool pressed) { onPress.Emit(gameObject(), pressed); }

void UIEventListener::OnClick() {
    // A handler of onClick may destroy this listener, so the persistent calls run only if it still
    // exists.
    Ref<UIEventListener> self(this);
    onClick.Emit(gameObject());
    if (self) onClickCalls.Invoke();
}

void UIEventListener::OnDragStart() { onDragStart.Emit(gameObject()); }
void UIEventListener::OnDrag(Vector2 deltaPx) { onDrag.Emit(gameObject(), deltaPx); }
void UIEventListener::OnDragEnd() { onDragEnd.Emit(gameObject()); }

}  // namespace dw
