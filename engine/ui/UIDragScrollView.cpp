#include "engine/ui/UIDragScrollView.h"

#include "engine/core/Transform.h"

namespace dw {

UIDragScrollView::UIDragScrollView() { callbacks_ = 0; }

UIScrollView* UIDragScrollView::View() {
    // Items are often made before they are placed under their view: look it up late.
    if (!scrollView) scrollView.reset(GetComponentInParent<UIScrollView>());
    return scrollView.get();
}

void UIDragScrollView::OnPress(bool pressed) {
    if (UIScrollView* v = View(); v && v->isActiveAndEnabled()) v->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 deltaPx) {
    if (UIScrollView* v = View(); v && v->isActiveAndEnabled()) v->Drag(deltaPx);
}

}  // namespace dw
