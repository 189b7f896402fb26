#pragma once
// A trigger on the road before a lift bridge: a digger passing it either way
// arms the lift's right trigger (and disarms its left one), so the lift
// takes the digger when it next rolls on from this side.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"

namespace dw {


class EnterLiftbridge : public Component {
public:
    EnterLiftbridge() { callbacks_ = 0; }

    Ref<BoxCollider2D> L_boxcollider2d, R_boxcollider2d;  // the lift bridge's triggers

    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        s.Field("L_boxcollider2d", &EnterLiftbridge::L_boxcollider2d);
        s.Field("R_boxcollider2d", &EnterLiftbridge::R_boxcollider2d);
    }
};

}  // namespace dw
