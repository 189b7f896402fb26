#pragma once
// The home-page truck: turns its wheels with a torque while they are slower
// than 250 degrees per second (which caps the truck's speed), and puffs
// exhaust smoke that grows with the truck's speed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class ParticleSystem;

class HomePageCarMoveController : public Component {
public:
    HomePageCarMoveController() { callbacks_ = kFixedUpdate | kLateUpdate; }

    static constexpr float kMaxWheelSpeed = 250;  // degrees per second

    std::vector<Ref<GameObject>> G_WheelsArray;  // each with a CircleCollider2D and a Rigidbody2D
    Ref<ParticleSystem> PS_Smoke;
    float F_currentSpeed = 0;       // drive strength
    std::vector<float> F_WheelsRadius;  // world units, read at start
    float f_angularSpeed = 0;       // degrees per second, of the last wheel
    float smokeSize = 0;            // world units

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void DriveWheels();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_WheelsArray, PS_Smoke, F_currentSpeed);
    }
};

}  // namespace dw
