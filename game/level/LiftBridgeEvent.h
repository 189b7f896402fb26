#pragma once
// The lift bridge: a platform that lowers the digger into a valley or raises
// it out again, on a soft, bouncing suspension. The right wheel rolling onto
// it sends it one way (by -F_BridgeOffestY), the left wheel the other way;
// the engine restarts at the end and the digger rolls on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/JointTypes2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace dw {

class DiggerMove;

class LiftBridgeEvent : public Component {
public:
    LiftBridgeEvent() { callbacks_ = 0; }

    Ref<GameObject> G_LiftBridge;  // the deck
    Ref<BoxCollider2D> L_LiftBridge, R_LiftBridge;
    float F_BridgeOffestY = 0;   // units the deck travels (down for a right-wheel trip when positive)
    float F_CarOffestY = 0;      // units the body travels with it
    float F_VibrateOffestY = 0;  // units the body rises further on a left-wheel trip
    bool IsOpenRightCollider = false;  // the right trigger is armed again after a left-wheel trip
    float F_BridgeMoveSpeed = 3;  // units per second

    Ref<DiggerMove> digger;
    float travelTime = 0;
    std::vector<Ref<WheelJoint2D>> wheelJoints;
    JointSuspension2D suspension;  // the one last given to the wheel joints

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        s.Field("G_LiftBridge", &LiftBridgeEvent::G_LiftBridge);
        s.Field("L_LiftBridge", &LiftBridgeEvent::L_LiftBridge);
        s.Field("R_LiftBridge", &LiftBridgeEvent::R_LiftBridge);
        s.Field("F_BridgeOffestY", &LiftBridgeEvent::F_BridgeOffestY);
        s.Field("F_CarOffestY", &LiftBridgeEvent::F_CarOffestY);
        s.Field("F_VibrateOffestY", &LiftBridgeEvent::F_VibrateOffestY);
        s.Field("IsOpenRightCollider", &LiftBridgeEvent::IsOpenRightCollider);
        s.Field("F_BridgeMoveSpeed", &LiftBridgeEvent::F_BridgeMoveSpeed);
    }

private:
    void FindWheelJoints();
    void SetSuspension(const JointSuspension2D& s);
    // What both trips share: the digger held on soft springs with the engine off, deck and body moving.
    void StartTrip(float deckBy, float bodyBy);
    Routine LiftRoutine();

    JointSuspension2D firm_;  // the digger's own, given back after a trip
};

}  // namespace dw
