#pragma once
// The tilting bridge, a switch on the track: while a wheel is in its trigger
// the deck swings about its hinge to point at a target that rises with the
// right wheel's distance past the hinge, over the first `maxReach` units. The
// deck keeps its last tilt when the digger has left.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace dw {

class BridgeRotateController : public Component {
public:
    BridgeRotateController() { callbacks_ = kUpdate; }

    Ref<GameObject> G_SkewBridge;  // the deck, turned about z at its hinge
    Ref<Transform> targetPoint;    // what the deck points at; a sibling of the deck

    Ref<GameObject> wheelR;
    float maxReach = 19;     // units past the hinge over which the tilt changes
    float liftRange = 5.53f; // units the target rises over that reach
    bool isTracking = false;
    float wheelOffset = 0;   // world x of the right wheel minus the deck's
    float clampedOffset = 0;
    float targetHeight = 0;  // local y of the target
    float tiltAngle = 0;     // degrees, the deck's local z rotation is -tiltAngle

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    // One step of following the wheel (every frame while tracking).
    void FollowWheel();

    template <class S> static void Reflect(S& s) {
        s.Field("G_SkewBridge", &BridgeRotateController::G_SkewBridge);
        s.Field("targetPoint", &BridgeRotateController::targetPoint);
        s.Field("maxReach", &BridgeRotateController::maxReach);
        s.Field("liftRange", &BridgeRotateController::liftRange);
    }

private:
    void OnSwitchEnter(Collider2D* other);
};

}  // namespace dw
