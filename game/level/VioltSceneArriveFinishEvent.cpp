/*
 * Takes control of the digger at the arrival line and keeps it rolling. The trigger handler
 * releases the balloons, sets IsMove and starts the sounds; FixedUpdate then applies torque until
 * VioltStopPosition clears IsMove.
 */
#include "game/level/VioltSceneArriveFinishEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/core/App.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/DiggerParts.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


namespace {
// Seconds after the crossing at which balloon i lets go.
constexpr float kBalloonDelays[8] = {0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 1.0f};
constexpr float kBalloonHeight = 20;     // local y they float up to
constexpr float kBalloonSeconds = 2;
constexpr float kArrivalWheelSpeed = 250;    // degrees per second
}  // namespace

void VioltSceneArriveFinishEvent::Start() {
    digger = DiggerParts::Digger();
    // A level left during the drive to the stop line (the back key) must not drive the next level's digger.
    IsMove = false;
}

void VioltSceneArriveFinishEvent::OnTriggerEnter2D(Collider2D* other) {
    if (!creature::IsRightWheel(other)) return;
    if (!digger) digger = DiggerParts::Digger();
    // The state set further down makes this a one-time event: while the digger stays in
    // AnimatorController, another crossing releases nothing.
    if (!digger || digger->_ControllerState == ControllerType::AnimatorController) return;
    for (size_t i = 0; i < G_BalloonArray.size(); ++i) {
        GameObject* balloon = G_BalloonArray[i].get();
        if (!balloon) continue;
        const Vector3 p = balloon->transform()->localPosition();
        // Balloons past the eighth have no table entry and leave after 1 second.
        Tween::MoveTo(balloon, {p.x, kBalloonHeight, p.z}, kBalloonSeconds, i < 8 ? kBalloonDelays[i] : 1.0f, Ease::EaseInOutCubic, true);
    }
    IsMove = true;
    digger->_ControllerState = ControllerType::AnimatorController;
    digger->dircation = 0;
    StartRoutine(BalloonSoundRoutine(), "VioltSceneArriveFinishEvent.BalloonSoundRoutine");
}

Routine VioltSceneArriveFinishEvent::BalloonSoundRoutine() {
    for (int i = 0; i < 6; ++i) {
        if (i > 0) co_await Wait(0.3f);
        if (MgrAudio* audio = App::Audio()) audio->PlaySound("balloon_fly", 1, 1);
    }
}

void VioltSceneArriveFinishEvent::FixedUpdate() {
    if (!IsMove || !digger) return;
    // Torque is added only strictly between -250 and 250; at the limit or beyond the digger
    // coasts, which keeps its speed from building up without end.
    if (!(digger->angularVelocity > -kArrivalWheelSpeed && digger->angularVelocity < kArrivalWheelSpeed)) return;
    for (size_t i = 0; i < digger->wheels.size(); ++i) {
        const GameObject* w = digger->wheels[i].get();
        Rigidbody2D* rb = w ? w->GetComponent<Rigidbody2D>() : nullptr;
        const float radius = i < digger->wheelsRadius.size() ? digger->wheelsRadius[i] : 0;
        // For radius 0.5: 10 / 0.5 * -2 * 10 = -400, clockwise and so to the right. Wheels without
        // a known radius are left out.
        if (rb && radius > 0) rb->AddTorque(10 / radius * -2 * 10);
    }
}

}  // namespace dw
