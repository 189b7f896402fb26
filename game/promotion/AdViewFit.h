#pragma once
// Lays the promotion view out in a design space 1024 units wide on any screen
// from 4:3 to 21:9: its object is pinned to the top centre of the screen and
// scaled so that 1024 units span the screen's width (the view's height then
// follows the aspect ratio, which FixAdView accounts for).
#include "engine/core/Component.h"

namespace dw {

class AdViewFit : public Component {
public:
    AdViewFit() { callbacks_ = kUpdate; }

    float designWidth = 1024;

    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();

    template <class S> static void Reflect(S& s) { s.Field("designWidth", &AdViewFit::designWidth); }
};

}  // namespace dw
