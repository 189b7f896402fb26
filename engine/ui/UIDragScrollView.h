#pragma once
// Put on an item inside a scroll view (next to its collider): presses and
// drags on the item scroll the view, while clicks still reach the item.
#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIScrollView.h"

namespace dw {

class UIDragScrollView : public Component, public UIEventHandler {
public:
    UIDragScrollView();

    // The view to scroll; the nearest one above when not set.
    Ref<UIScrollView> scrollView;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 deltaPx) override;

    template <class S> static void Reflect(S& s) { s.Field("scrollView", &UIDragScrollView::scrollView); }

private:
    UIScrollView* View();
};

}  // namespace dw
