#pragma once
// Lets code listen to the pointer events of an object without writing a
// component: UIEventListener::Get(button)->onClick = [](GameObject*) { ... }.
// Content may bind persistent calls to "onClick" as well. Each callback gets
// the object that was hit; assign an empty function to stop listening.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class UIEventListener : public Component, public UIEventHandler {
public:
    UIEventListener();

    std::function<void(GameObject*)> onClick;
    std::function<void(GameObject*, bool pressed)> onPress;
    std::function<void(GameObject*)> onDragStart;
    std::function<void(GameObject*, Vector2 deltaPx)> onDrag;  // screen pixels
    std::function<void(GameObject*)> onDragEnd;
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
