#pragma once
// The canyon's spring bridge: it throws the digger while the deck is still
// squashed, before the bounce, so the digger leaves the deck at once. No busy
// flag: its two entry triggers swap at the end of a trip.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"

namespace dw {

class DiggerMove;

class Violt_SpringBridgeEvent : public Component {
public:
    Violt_SpringBridgeEvent() { callbacks_ = 0; }

    Ref<GameObject> G_Bridge;
    Ref<GameObject> G_Left, G_Right;
    Ref<BoxCollider2D> L_boxcollider2d, R_boxcollider2d;
    // Up F_Speed × F_SpeedRate × 500 N on the body and every wheel, sideways F_Speed × 500 N on each, over one physics step.
    float F_Speed = 0;
    float F_SpeedRate = 0;

    Ref<DiggerMove> digger;
    bool goRight = true;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        s.Field("G_Bridge", &Violt_SpringBridgeEvent::G_Bridge);
        s.Field("G_Left", &Violt_SpringBridgeEvent::G_Left);
        s.Field("G_Right", &Violt_SpringBridgeEvent::G_Right);
        s.Field("L_boxcollider2d", &Violt_SpringBridgeEvent::L_boxcollider2d);
        s.Field("R_boxcollider2d", &Violt_SpringBridgeEvent::R_boxcollider2d);
        s.Field("F_Speed", &Violt_SpringBridgeEvent::F_Speed);
        s.Field("F_SpeedRate", &Violt_SpringBridgeEvent::F_SpeedRate);
    }

private:
    Routine SpringRoutine();
};

}  // namespace dw
