/*
 * Tilts a deck from the right wheel's position. The stay and exit callbacks only set or clear
 * `isTracking`; Update reads it and calls FollowWheel, which moves `targetPoint` first and then
 * turns the deck towards it. The enter event is separate and just plays a sound for the right
 * wheel.
 */
#include "game/level/BridgeRotateController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/common/Collider2DEvent.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"

namespace dw {

namespace {
// The target's height with the wheel at the hinge (units, the deck's parent's space).
constexpr float kLowestTarget = -2.68f;
}  // namespace

void BridgeRotateController::Start() {
    wheelR = GameObject::Find(PropControl::kRightWheel);
    Collider2DEvent::Get(gameObject())->Event_TriggerEnter2D.Connect(this, [this](GameObject*, Collider2D* other) {
        OnSwitchEnter(other);
    });
}

void BridgeRotateController::OnSwitchEnter(Collider2D* other) {
    if (PropControl::IsRightWheel(other)) PropMotion::Play("track_change");
}

void BridgeRotateController::OnTriggerStay2D(Collider2D* other) {
    if (PropControl::IsWheel(other)) isTracking = true;
}

// When one wheel leaves while the other is still inside, that wheel's next stay call sets the flag
// again.
void BridgeRotateController::OnTriggerExit2D(Collider2D* other) {
    if (PropControl::IsWheel(other)) isTracking = false;
}

void BridgeRotateController::Update() {
    if (isTracking) FollowWheel();
}

void BridgeRotateController::FollowWheel() {
    if (!wheelR) wheelR = GameObject::Find(PropControl::kRightWheel);
    // `maxReach` must be positive: it is the clamp's upper bound and the divisor below.
    if (!wheelR || !G_SkewBridge || !targetPoint || maxReach <= 0) return;
    Transform* deck = G_SkewBridge->transform();
    wheelOffset = wheelR->transform()->position().x - deck->position().x;
    clampedOffset = std::clamp(wheelOffset, 0.0f, maxReach);
    // With the defaults, 9.5 units past the hinge gives 9.5 / 19 * 5.53 - 2.68 = 0.085; from 19
    // units on it stays at 2.85.
    targetHeight = clampedOffset / maxReach * liftRange + kLowestTarget;
    const Vector3 t = targetPoint->localPosition();
    targetPoint->setLocalPosition({t.x, targetHeight, t.z});
    const Vector3 d = targetPoint->localPosition() - deck->localPosition();
    // The height's sign is dropped, so the angle lies between 0 and 180 and the deck's z rotation
    // is never positive.
    tiltAngle = std::atan2(std::fabs(d.y), d.x) * 180.0f / 3.14159265f;
    deck->setLocalEulerAngles({0, 0, -tiltAngle});
}

}  // namespace dw
