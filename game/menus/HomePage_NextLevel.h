#pragma once
// Pressing the home-page truck opens the workshop: a bounce, a honk, and the
// truck's circle collider goes off so it cannot be pressed again.
#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class HomePage_NextLevel : public Component, public UIEventHandler {
public:
    HomePage_NextLevel() { callbacks_ = 0; }

    // Acts on the press down, not on the release.
    void OnPress(bool pressed) override;
};

}  // namespace dw
