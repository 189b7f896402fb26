#pragma once
// The truck at the end of a level ("truck_body"): stands at T_TruckPos with the
// small dragon in its bed, lets the dragon blink and laugh once when asked,
// and drives off to the right for good when told to.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dw {

class Animator;

class TruckEvent : public Component {
public:
    TruckEvent() { callbacks_ = kUpdate | kFixedUpdate; }

    std::vector<Ref<GameObject>> truckWheels;  // each with a CircleCollider2D and a Rigidbody2D
    std::vector<float> truckWheelsRaduis;      // world units, read when it starts
    float speed = 1.5f;                        // drive torque scale
    Vector3 T_TruckPos;                        // world position it stands at

    bool isStartMove = false;     // drive off
    bool isPlayAnimation = false; // the small dragon blinks once

    Ref<GameObject> smallDragon;  // the object tagged "SmallDragon"
    Ref<Animator> smallDragonAnimator;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, truckWheels, speed, T_TruckPos);
    }
};

}  // namespace dw
