/*
 * Drives a vehicle through torque on its wheels and sizes its smoke by its speed. Start reads the
 * wheel radii that DriveWheels divides by. Each physics step samples the wheel speed and then
 * applies torque, and LateUpdate sets the smoke from the body's velocity.
 */
#include "game/menus/HomePageCarMoveController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/App.h"

namespace dw {

void HomePageCarMoveController::Start() {
    // A radius of 0 marks a wheel as not driven; DriveWheels skips it and so never divides by
    // zero.
    F_WheelsRadius.assign(G_WheelsArray.size(), 0);
    for (size_t i = 0; i < G_WheelsArray.size(); ++i) {
        const CircleCollider2D* circle = G_WheelsArray[i] ? G_WheelsArray[i]->GetComponent<CircleCollider2D>() : nullptr;
        if (circle)
            F_WheelsRadius[i] = circle->radius();
        else
            App::LogWarning("HomePageCarMoveController: wheel " + std::to_string(i) + " has no CircleCollider2D; it is not driven");
    }
    if (PS_Smoke) PS_Smoke->emissionEnabled = true;
}

void HomePageCarMoveController::FixedUpdate() {
    // Each wheel with a body overwrites the value, so the last one decides for all of them whether
    // torque is applied.
    for (const auto& wheel : G_WheelsArray)
        if (const Rigidbody2D* body = wheel ? wheel->GetComponent<Rigidbody2D>() : nullptr) f_angularSpeed = body->angularVelocity();
    DriveWheels();
}

void HomePageCarMoveController::DriveWheels() {
    if (f_angularSpeed <= -kMaxWheelSpeed || f_angularSpeed >= kMaxWheelSpeed) return;
    for (size_t i = 0; i < G_WheelsArray.size() && i < F_WheelsRadius.size(); ++i) {
        if (F_WheelsRadius[i] <= 0 || !G_WheelsArray[i]) continue;
        // With strength 1, radius 0.5 and a step of 0.02 s this is 1 / 0.5 * -2 * 20000 * 0.02 =
        // -1600.
        if (Rigidbody2D* body = G_WheelsArray[i]->GetComponent<Rigidbody2D>())
            body->AddTorque(F_currentSpeed / F_WheelsRadius[i] * -2 * 20000 * Time::fixedDeltaTime());
    }
}

void HomePageCarMoveController::LateUpdate() {
    const Rigidbody2D* body = GetComponent<Rigidbody2D>();
    // At rest this gives 2, at speed 3 it gives 5; from speed 6 on, the clamp below holds the
    // smoke at 8.
    smokeSize = (body ? body->velocity().x : 0) + 2;
    if (!PS_Smoke) return;
    PS_Smoke->rateOverTime = 10;
    PS_Smoke->startLifetime = 1.2f;
    PS_Smoke->startSize = std::clamp(smokeSize, 2.0f, 8.0f);
    PS_Smoke->startSpeed = 1;
}

}  // namespace dw
