/*
 * Drives a truck by wheel torque and relays a single blink to the dragon. Other code, such as
 * VioltStopPosition's finale, sets isPlayAnimation and isStartMove; Update consumes the first,
 * while FixedUpdate acts on the second in each physics step.
 */
#include "game/level/TruckEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/App.h"

namespace dw {


void TruckEvent::Start() {
    transform()->setPosition(T_TruckPos);
    // Kept parallel to truckWheels by index; a radius left at 0 marks a wheel that FixedUpdate
    // skips, which also avoids dividing by zero.
    truckWheelsRaduis.assign(truckWheels.size(), 0);
    for (size_t i = 0; i < truckWheels.size(); ++i) {
        const CircleCollider2D* c = truckWheels[i] ? truckWheels[i]->GetComponent<CircleCollider2D>() : nullptr;
        if (c) truckWheelsRaduis[i] = c->radius();
        else App::LogWarning("TruckEvent on \"" + name() + "\": wheel " + std::to_string(i) + " has no CircleCollider2D; it is not driven");
    }
    smallDragon = GameObject::FindWithTag("SmallDragon");
    smallDragonAnimator = smallDragon ? smallDragon->GetComponent<Animator>() : nullptr;
    if (!smallDragonAnimator) App::LogWarning("TruckEvent on \"" + name() + "\": no object tagged \"SmallDragon\" with an Animator");
}

void TruckEvent::Update() {
    if (!isPlayAnimation) return;
    if (smallDragonAnimator) smallDragonAnimator->Play("SmallDragon_Blink");
    isPlayAnimation = false;
}

void TruckEvent::FixedUpdate() {
    if (!isStartMove) return;
    for (size_t i = 0; i < truckWheels.size(); ++i) {
        Rigidbody2D* rb = truckWheels[i] ? truckWheels[i]->GetComponent<Rigidbody2D>() : nullptr;
        const float radius = i < truckWheelsRaduis.size() ? truckWheelsRaduis[i] : 0;
        if (!rb || radius <= 0) continue;
        rb->setConstraints(RigidbodyConstraints2D::None);
        // Smaller wheels get more torque. With speed 1.5 and radius 0.5: 1.5 / 0.5 * -2 * 20 =
        // -120, negative being clockwise, which rolls the truck right.
        rb->AddTorque(speed / radius * -2 * 20);
    }
}

}  // namespace dw
