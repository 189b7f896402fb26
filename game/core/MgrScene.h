#pragma once
// The per-scene manager slot of the hub: a scene may carry one (or a kind
// derived from it); it registers itself with the hub when created.
#include "engine/core/Component.h"

namespace dw {

class MgrScene : public Component {
public:
    MgrScene() { callbacks_ = 0; }
    void Awake() override;
};

}  // namespace dw
