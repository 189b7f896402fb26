/*
 * Plays the hint as a function of elapsed time. Start records the drawn pose of ring and hand,
 * Update counts quiet seconds and then feeds a clock to Pose, and Rest writes the recorded pose
 * back on a touch or a new enable. Pose works from the recorded pose, not the current one, so no
 * error builds up from frame to frame.
 */
#include "game/workshop/HintLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

namespace {
constexpr float kTwoPi = 6.28318531f;

// Eases 0..1 with zero slope at both ends: 0.25 gives 0.0625 * 2.5, about 0.156.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

Transform* ChildNamed(Transform* parent, const char* name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->GetChild(i)->gameObject()->name == name) return parent->GetChild(i);
    }
    return nullptr;
}

void SetAlpha(Transform* t, float alpha) {
    if (auto* r = t->gameObject()->GetComponent<SpriteRenderer>()) {
        Color c = r->color();
        c.a = alpha;
        r->setColor(c);
    }
}
}  // namespace

bool HintLoop::Touched() { return Input::touchCount() > 0 || Workshop().IsDraging; }

void HintLoop::Start() {
    if (!_Ring) _Ring = ChildNamed(transform(), "Ring");
    if (!_Hand) _Hand = ChildNamed(transform(), "Hand");
    if (_Ring) {
        ringScale_ = _Ring->localScale();
        ringAngles_ = _Ring->localEulerAngles();
    }
    if (_Hand) {
        handLocal_ = _Hand->localPosition();
        handScale_ = _Hand->localScale();
    }
    started_ = true;
    // An enable before this point returns early, because Rest would write the default scale and
    // position over the drawn ones.
    OnEnable();
}

// A hint shown again waits for a calm moment like a new one.
void HintLoop::OnEnable() {
    if (!started_) return;
    Rest();
    idle_ = 0;
}

void HintLoop::Update() {
    if (!started_) return;
    if (Touched()) {
        if (looping_) Rest();
        idle_ = 0;
        return;
    }
    idle_ += Time::deltaTime();
    if (idle_ < idleDelay) return;
    if (!looping_) {
        looping_ = true;
        // The first frame of a loop poses time 0, so each loop opens with the press.
        time_ = 0;
    } else {
        time_ += Time::deltaTime();
    }
    Pose(time_);
}

void HintLoop::Rest() {
    looping_ = false;
    time_ = 0;
    if (_Ring) {
        _Ring->setLocalScale(ringScale_);
        _Ring->setLocalEulerAngles(ringAngles_);
    }
    if (_Hand) {
        _Hand->setLocalPosition(handLocal_);
        _Hand->setLocalScale(handScale_);
        SetAlpha(_Hand.get(), 1);
    }
}

void HintLoop::Pose(float t) {
    if (_Ring) {
        // Swells to 1.1 at t = 0.25 and shrinks to 0.9 at t = 0.75.
        const float breath = 1 + 0.1f * std::sin(kTwoPi * t / kRingBeat);
        _Ring->setLocalScale({ringScale_.x * breath, ringScale_.y * breath, ringScale_.z});
        _Ring->setLocalEulerAngles({ringAngles_.x, ringAngles_.y, ringAngles_.z - kRingTurn * t});
    }
    if (!_Hand) return;
    // The hand's path in its parent's space: from the menu to its place by the ring.
    Transform* parent = _Hand->parent();
    // Converted on each call, so the hand still starts from the world point if its parent has
    // moved.
    const Vector3 from = parent ? parent->InverseTransformPoint(menuPoint) : menuPoint;
    const Vector3 to = handLocal_;
    const float c = std::fmod(t, kHandCycle);
    Vector3 at = from;
    float press = 0, alpha = 1;
    if (c < 0.35f) {  // press on the part
        press = Smooth(c / 0.35f);
    } else if (c < 1.55f) {  // drag it over
        press = 1;
        // At c = 0.95 this is Smooth(0.5) = 0.5, halfway along the path.
        at = Vector3::Lerp(from, to, Smooth((c - 0.35f) / 1.2f));
    } else if (c < 1.85f) {  // let go on the ring
        press = 1 - Smooth((c - 1.55f) / 0.3f);
        at = to;
    } else if (c < 2.75f) {  // back to the menu, faintly
        const float k = Smooth((c - 1.85f) / 0.9f);
        at = Vector3::Lerp(to, from, k);
        // Alpha dips to 0.4 midway and is back at 1 on arrival.
        alpha = 1 - 0.6f * std::sin(3.14159265f * k);
    }
    // From 2.75 to 3.2 s no branch applies, so the hand waits unpressed at the menu.
    const float s = 1 - 0.15f * press;
    _Hand->setLocalPosition({at.x, at.y, handLocal_.z});
    _Hand->setLocalScale({handScale_.x * s, handScale_.y * s, handScale_.z});
    SetAlpha(_Hand.get(), alpha);
}

}  // namespace dw
