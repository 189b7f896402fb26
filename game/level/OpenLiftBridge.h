#pragma once
// Guards the top of a lift bridge on the side a digger reaches it driving
// left: when the deck is down there, it holds the digger, brings the deck up
// level with the road, disarms the lift's triggers and lets the digger go.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/LiftBridgeEvent.h"

namespace dw {

class DiggerMove;

class OpenLiftBridge : public Component {
public:
    OpenLiftBridge() { callbacks_ = 0; }

    Ref<LiftBridgeEvent> Sc_LiftBridgeEvent;
    Ref<DiggerMove> digger;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) { s.Field("Sc_LiftBridgeEvent", &OpenLiftBridge::Sc_LiftBridgeEvent); }

private:
    Routine ResetLiftRoutine();
};

}  // namespace dw
