/*
 * Puts a fallen digger back on the track. The collider that enters is traced to its DiggerMove, a
 * place is chosen from the respawn points or else the ground height, and the body is moved, set
 * upright and stopped together with its wheels. Other objects are ignored.
 */
#include "game/level/SafetyNet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/App.h"
#include "game/driving/DiggerMove.h"
#include "game/level/LevelGround.h"

namespace dw {


namespace {
// Both wheels and the body fall in within a few steps of each other: one put-back for all.
constexpr float kSettleSeconds = 1;

void Stop(Rigidbody2D* rb) {
    if (!rb) return;
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
}
}  // namespace

void SafetyNet::OnTriggerEnter2D(Collider2D* other) {
    Rigidbody2D* rb = other ? other->attachedRigidbody() : nullptr;
    DiggerMove* digger = rb ? rb->GetComponentInParent<DiggerMove>() : nullptr;
    if (!digger || !digger->G_CarBody) return;
    // lastPutBack_ starts at -1000, so the first fall always passes.
    if (Time::time() - lastPutBack_ < kSettleSeconds) return;
    lastPutBack_ = Time::time();

    Transform* body = digger->G_CarBody->transform();
    const float fellAt = body->position().x;
    float x = fellAt - backOff;
    const Transform* best = nullptr;
    // Picks the rightmost point not beyond the fall: with points at 10, 40 and 60 and a fall at
    // 50, it is 40. Without a point, a backOff of 4 gives x 46.
    for (const auto& p : T_RespawnPoints)
        if (p && p->position().x <= fellAt && (!best || p->position().x > best->position().x)) best = p.get();
    float y = 0;
    if (best) {
        x = best->position().x;
        y = best->position().y;
    } else if (!ground || !ground->HeightAt(x, &y)) {
        App::LogWarning("SafetyNet on \"" + name() + "\": no ground and no respawn point; the digger stays where it fell");
        return;
    }
    // Only x and y change; z keeps the body's drawing depth.
    body->setPosition({x, y + lift, body->position().z});
    body->setLocalRotation(Quaternion::Identity());
    // Without this the speed of the fall would carry on after the move.
    Stop(digger->body());
    for (const auto& w : digger->wheels)
        if (w) Stop(w->GetComponent<Rigidbody2D>());
    // A prop that had the digger lost it on the way down.
    if (digger->_ControllerState == ControllerType::AnimatorController) digger->_ControllerState = ControllerType::InertiaController;
    ++putBacks_;
    App::Log("SafetyNet: the digger fell below the track at x " + std::to_string(int(fellAt)) + "; put back at x " +
             std::to_string(int(x)));
}

}  // namespace dw
