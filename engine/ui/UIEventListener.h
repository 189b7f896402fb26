#pragma once
// Lets code listen to the pointer events of an object without writing a
// component; each event is a signal whose subscriptions end with their owner:
//
//     UIEventListener::Get(button)->onClick.Connect(this, [this](GameObject*) { Close(); });
//
// Content may bind persistent calls to "onClick" as well. Each handler gets the
// object that was hit.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Signal.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class UIEventListener : public Component, public UIEventHandler {
public:
    UIEventListener();

    Signal<GameObject*> onClick;
    Signal<GameObject*, bool /*pressed*/> onPress;
    Signal<GameObject*> onDragStart;
    Signal<GameObject*, Vector2 /*deltaPx, screen pixels*/> onDrag;
    Signal<GameObject*> onDragEnd;
    // Persistent calls run on every click, after onClick.
    EventList onClickCalls;

    // The object's listener, added when it has none; nullptr for a missing or destroyed object.
    static UIEventListener* Get(GameObject* go);

    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDragStart() override;
    void OnDrag(Vector2 deltaPx) override;
    void OnDragEnd() override;

    template <class S> static void Reflect(S& s) { s.Field("onClick", &UIEventListener::onClickCalls); }
};

}  // namespace dw
