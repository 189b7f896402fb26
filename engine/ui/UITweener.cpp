/*
 * Moves a factor between 0 and 1 over time and hands its eased, curved value to OnUpdate. Enabling
 * a tweener puts it in a shared play list, which StepAll walks to Advance each active entry. The
 * sign of amountPerDelta_ holds the play direction, so code that changes the speed has to keep it.
 * A Once tween that passes an end samples it, disables itself and then notifies its listeners.
 */
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace dw {

// Pulls the whole toolkit into any program that links this file.

namespace {

struct PlayList {
    std::vector<Ref<UITweener>> playing;
    UITweener* current = nullptr;
};
PlayList& P() {
    static PlayList p;
    return p;
}


}  // namespace

UITweener::UITweener() { callbacks_ = 0; }

float UITweener::EvaluateMethod(Method method, Ease ease, float t) {
    t = Clamp01(t);
    switch (method) {
        case Method::Linear: return t;
        case Method::EaseIn: return 1 - std::sin(0.5f * kPi * (1 - t));
        case Method::EaseOut: return std::sin(0.5f * kPi * t);
        case Method::EaseInOut: return t - std::sin(t * 2 * kPi) / (2 * kPi);
        case Method::BounceIn: return 1 - Ease::BounceOut(1 - t);
        case Method::BounceOut: return Ease::BounceOut(t);
        case Method::Easing: return Ease::Evaluate(ease, t);
    }
    return t;
}

void UITweener::setTweenFactor(float factor) { factor_ = Clamp01(factor); }

// Recomputes the speed when duration was changed since the last call, keeping the direction: at -1
// per second, a duration set to 0.5 gives -2. Durations of zero or less yield a fixed large speed,
// which avoids the division.
float UITweener::amountPerDelta() const {
    if (duration <= 0) return amountPerDelta_ < 0 ? -1000.0f : 1000.0f;
    if (lastDuration_ != duration) {
        lastDuration_ = duration;
        amountPerDelta_ = std::copysign(1.0f / duration, amountPerDelta_);
    }
    return amountPerDelta_;
}

// Only the sign changes, so a tween already under way turns round from its present factor. A
// disabled one also clears started_, which makes its delay count again.
void UITweener::Play(bool forward) {
    const float a = std::fabs(amountPerDelta());
    amountPerDelta_ = forward ? a : -a;
    if (!enabled()) {
        started_ = false;
        setEnabled(true);
    }
    // Sample at once so the object shows its starting value in this frame.
    if (!started_ && isActiveAndEnabled()) Advance();
}

void UITweener::Toggle() { Play(direction() == Direction::Reverse); }

void UITweener::ResetToBeginning() {
    started_ = false;
    // Reverse play begins at 1.
    factor_ = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
    const float eased = EvaluateMethod(method, ease, factor);
    OnUpdate(animationCurve.keys.empty() ? eased : animationCurve.Evaluate(eased), isFinished);
}

Connection UITweener::AddOnFinished(const Object* owner, std::function<void()> listener, bool oneShot) {
    if (!oneShot) return onFinished_.Connect(owner, std::move(listener));
    // The connection exists only after Connect returns, so the listener captures a shared slot
    // that is filled afterwards. It disconnects before calling fn, so a finish triggered inside fn
    // cannot run it twice.
    auto self = std::make_shared<Connection>();
    *self = onFinished_.Connect(owner, [self, fn = std::move(listener)] {
        self->Disconnect();
        if (fn) fn();
    });
    return *self;
}

void UITweener::ClearOnFinished() {
    onFinished_.Clear();
    onFinishedCalls.persistent.clear();
    onFinishedCalls.RemoveAllListeners();
}

UITweener* UITweener::current() { return P().current; }

void UITweener::OnEnable() {
    Ref<UITweener> self(this);
    auto& list = P().playing;
    // A second entry would advance the tween twice per frame.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void UITweener::OnDisable() {
    auto& list = P().playing;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<UITweener>& r) { return r.get() == this || !r; }),
               list.end());
}

void UITweener::PrepareBegin(float durationSeconds) {
    started_ = false;
    factor_ = 0;
    duration = durationSeconds;
    lastDuration_ = durationSeconds;
    delay = 0;
    // Set directly as a positive value, so a reused component that last played in reverse runs
    // forward again.
    amountPerDelta_ = durationSeconds > 0 ? 1.0f / durationSeconds : 1000.0f;
    style = Style::Once;
    animationCurve = AnimationCurve();
    ClearOnFinished();
    setEnabled(true);
}

// Leaves positive durations to the play list. Otherwise it applies the end value and disables the
// tween without notifying listeners.
void UITweener::FinishBegin() {
    if (duration > 0) return;
    factor_ = 1;
    Sample(1, true);
    setEnabled(false);
}

void UITweener::Advance() {
    const float now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The first step uses no elapsed time, so the starting factor itself is sampled once the delay
    // is over. Until then nothing is sampled.
    if (!started_) {
        delta = 0;
        started_ = true;
        startTime_ = now + delay;
    }
    if (now < startTime_) return;

    const float step = amountPerDelta();
    // Without a duration, one step crosses the whole range.
    factor_ += duration <= 0 ? std::copysign(1.0f, step) : step * delta;

    if (style == Style::Loop) {
        // Wraps both ways: 1.2 becomes 0.2, and -0.2 becomes 0.8.
        if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        // Reflect off the end it passed and head back.
        if (factor_ > 1) {
            // An overshoot to 1.2 comes back as 0.8; below, -0.2 becomes 0.2.
            factor_ = 1 - (factor_ - std::floor(factor_));
            amountPerDelta_ = -amountPerDelta_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = -amountPerDelta_;
        }
    }

    if (style == Style::Once && (duration <= 0 || factor_ > 1 || factor_ < 0)) {
        factor_ = Clamp01(factor_);
        Sample(factor_, true);
        // Disabling comes before the listeners, so one that calls Play again leaves the tween
        // enabled.
        setEnabled(false);
        NotifyFinished();
    } else {
        Sample(factor_, false);
    }
}

void UITweener::NotifyFinished() {
    // A listener that restarts this tween (or finishes another) must not recurse into itself.
    if (P().current == this) return;
    UITweener* before = P().current;
    P().current = this;
    // A code listener may destroy this tweener, so the reference is checked before its persistent
    // calls are touched.
    Ref<UITweener> self(this);
    onFinished_.Emit();
    if (self) onFinishedCalls.Invoke();
    P().current = before;
}

void UITweener::StepAll() {
    // Advancing can enable or disable tweeners and so alter the list; the copy keeps the loop
    // valid.
    const std::vector<Ref<UITweener>> snapshot = P().playing;
    for (const Ref<UITweener>& r : snapshot) {
        UITweener* t = r.get();
        if (t && t->isActiveAndEnabled()) t->Advance();
    }
    auto& list = P().playing;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<UITweener>& r) { return !r; }), list.end());
}

void UITweener::ResetAll() {
    P().playing.clear();
    P().current = nullptr;
}

}  // namespace dw
