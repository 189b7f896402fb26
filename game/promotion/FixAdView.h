#pragma once
// Fits the promotion view's scroll window to the screen: in the view's design
// space (1024 units wide, so h = screen height x 1024 / screen width units
// high) the window runs from below the title bar to the bottom of the screen.
// Put it on the object with the scroll panel.
#include "engine/core/Component.h"

namespace dw {

class FixAdView : public Component {
public:
    FixAdView() { callbacks_ = 0; }

    float m_TitleHeight = 60;  // design units

    // Done as soon as the view is made, so the view reads the fitted window when it starts.
    void Awake() override;
    void Fit();

    template <class S> static void Reflect(S& s) { s.Field("m_TitleHeight", &FixAdView::m_TitleHeight); }
};

}  // namespace dw
