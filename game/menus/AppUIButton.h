#pragma once
// A corner button of the menu screens (back, home): its object sits on the
// screen corner and its picture `back` and hit area sit one half button in
// from it. A click loads `_NextLevel`, or runs `_Event` when content bound
// calls to it. Clicks are ignored in its first second and for 0.5 s after each
// accepted click.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class Collider2D;

enum class ButtonSide { TopLeft = 0, TopRight = 1 };

class AppUIButton : public Component, public UIEventHandler {
public:
    AppUIButton() { callbacks_ = 0; }

    ButtonSide _Side = ButtonSide::TopLeft;
    Ref<GameObject> back;
    std::string _NextLevel;
    EventList _Event;
    bool isBusy = true;
    Ref<Collider2D> hitCollider;

    void Start() override;
    void OnClick() override;
    void ClearBusy() { isBusy = false; }
    // Wide screens: the top-right button moves 50 virtual pixels in from the edge.
    void ApplyWideScreenOffset();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, _Side, back, _NextLevel, _Event);
        DW_METHODS(s, OnClick);
    }
};

}  // namespace dw

DW_ENUM_NAMES(dw::ButtonSide, "TopLeft", "TopRight")
