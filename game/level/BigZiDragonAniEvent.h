#pragma once
// The big dragon of the meadow: sits and, when the child taps it, stands up,
// waves and sits down again.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"

namespace dw {

class Animator;

class BigZiDragonAniEvent : public Component {
public:
    BigZiDragonAniEvent() { callbacks_ = 0; }

    Ref<Animator> creatureAnimator;

    void Start() override;
    void OnTap();
};

}  // namespace dw
