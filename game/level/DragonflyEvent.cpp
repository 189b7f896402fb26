/*
 * Drifts a dragonfly by small steps each frame and interrupts the drift with short tweened darts.
 * Update and the tween both write the local position, so `isDarting` keeps Update out until
 * DartRoutine ends. Visibility events switch the animator and the sounds, and Update also rests
 * while it is unseen.
 */
#include "game/level/DragonflyEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventListener.h"
#include "game/common/VisibleEvent.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


namespace {
constexpr float kDrift = 0.005f;  // local units per frame
constexpr float kClimb = 0.05f;   // local units per frame back into the box
constexpr float kDartSeconds = 0.2f;
}  // namespace

void DragonflyEvent::Start() {
    creatureAnimator = GetComponent<Animator>();
    if (creatureAnimator) creatureAnimator->setEnabled(false);
    else App::LogWarning("DragonflyEvent on \"" + name() + "\": no Animator; its wings stay still");
    body = GetComponent<Rigidbody2D>();
    // It flies by its transform; the body only carries the tap and trigger shape.
    if (body) {
        body->setConstraints(RigidbodyConstraints2D::FreezeAll);
        body->setVelocity({0, 0});
    }
    stepX = -kDrift;
    Ref<DragonflyEvent> self(this);
    VisibleEvent* seen = VisibleEvent::Get(gameObject());
    seen->Event_BecameVisible.Connect(this, [self] {
        if (self) self->OnSeen();
    });
    seen->Event_BecameInvisible.Connect(this, [self] {
        if (self) self->OnUnseen();
    });
    // An object already on screen gets no became-visible event, so the first one is made up for
    // here.
    if (creature::IsSeen(gameObject())) OnSeen();
    UIEventListener::Get(gameObject())->onPress.Connect(this, [self](GameObject*, bool pressed) {
        if (self) self->OnPressed(pressed);
    });
}

void DragonflyEvent::OnSeen() {
    if (creatureAnimator) creatureAnimator->setEnabled(true);
    MgrAudio* audio = App::Audio();
    if (audio && !audio->IsPlaying("dragonfly_quick")) audio->Play("dragonfly_loop", true, 1, 1);
}

void DragonflyEvent::OnUnseen() {
    if (creatureAnimator) creatureAnimator->setEnabled(false);
    if (MgrAudio* audio = App::Audio()) {
        audio->Stop("dragonfly_loop");
        audio->Stop("dragonfly_quick");
    }
}

void DragonflyEvent::Update() {
    if (isDarting || !creature::IsSeen(gameObject())) return;
    // The upper bound is left out: `a` is -1, 0 or 1 and `b` is 1 to 8, so the jitter is at most 8
    // * 0.005 = 0.04 units a frame.
    const int a = Random::Range(-1, 2);
    const int b = Random::Range(1, 9);
    Transform* t = transform();
    const Vector3 p = t->localPosition();
    // `stepX` changes only past an edge and is kept in between, so the drift runs from one side to
    // the other.
    if (p.x > F_FlyAroundMaxX) {
        stepX = -kDrift;
        creature::FaceRight(t);
    }
    if (p.x < F_FlyAroundMinX) {
        stepX = kDrift;
        creature::FaceLeft(t);
    }
    float dy;
    // Outside the box the jitter gives way to a steady step back, and 1 unit takes about 20
    // frames.
    if (p.y < F_FlyAroundMinY) dy = kClimb;
    else if (p.y > F_FlyAroundMaxY) dy = -kClimb;
    else dy = float(a) * kDrift * float(b);
    t->setLocalPosition({p.x + stepX, p.y + dy, p.z});
}

// Press and release both come here, so the flag is not read.
void DragonflyEvent::OnPressed(bool) {
    Dart();
    if (MgrAudio* audio = App::Audio()) audio->Play("dragonfly_quick", false, 1, 1);
}

void DragonflyEvent::Dart() {
    dartX = Random::Range(-3, 4);
    dartY = Random::Range(-3, 4);
    const Vector3 p = transform()->localPosition();
    // Near an edge the random offset is replaced by one pointing inwards. Order matters where both
    // edges are near: in the default box at y = 1, dartY becomes -3 and then 3. The dart ends at y
    // = 4, and Update brings it back down.
    if (p.x < F_FlyAroundMinX + 3) dartX = 3;
    if (p.x > F_FlyAroundMaxX - 3) dartX = -3;
    if (p.y > F_FlyAroundMaxY - 3) dartY = -3;
    if (p.y < F_FlyAroundMinY + 3) dartY = 3;
    dartTarget = {p.x + float(dartX), p.y + float(dartY), 0};
    TweenPosition::Begin(gameObject(), kDartSeconds, dartTarget);
    isDarting = true;
    // A second dart (the finger lifting) starts the timer over, so the drift waits for the later tween.
    StopRoutine(dartRoutine);
    dartRoutine = StartRoutine(DartRoutine(), "DragonflyEvent.DartRoutine");
}

// With a press at 0 s and a lift at 0.1 s, only the second timer is left and drifting resumes at
// 0.3 s.
Routine DragonflyEvent::DartRoutine() {
    co_await Wait(kDartSeconds);
    if (MgrAudio* audio = App::Audio()) audio->Stop("dragonfly_quick");
    isDarting = false;
}

}  // namespace dw
