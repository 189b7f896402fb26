#pragma once
// A speed boost: a trigger in a level that pushes the digger forward once its
// leading wheel ("轮_R") rolls in, and steadies the body against pitching.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class DiggerMove;

class AddSpeedCollider : public Component {
public:
    AddSpeedCollider() { callbacks_ = 0; }

    float speed = 0;  // N, added along +x over one physics step
    Ref<DiggerMove> digger;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) { s.Field("speed", &AddSpeedCollider::speed); }
};

}  // namespace dw
