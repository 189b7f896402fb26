#pragma once
// The base of the UI toolkit's tween components (position, scale, rotation,
// alpha): plays one value of its object from a start to an end value over a
// duration, with a start delay, an easing method, a play style and an optional
// curve on top. A tweener plays while it is enabled; a finished Once tween
// disables itself and calls its onFinished listeners. Tweeners advance in the
// engine's Tweens phase, in scaled game time unless ignoreTimeScale is set.
#include <functional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/tween/Easing.h"

namespace dw {

class UITweener : public Component {
public:
    // The toolkit's own easing methods (BounceIn bounces at the start, BounceOut
    // bounces into the end value); Easing uses the engine's whole family through `ease`.
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut, Easing };
    // Once stops at the end; Loop starts again from the beginning; PingPong turns round at each end.
    enum class Style { Once, Loop, PingPong };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    UITweener();

    Method method = Method::Linear;
    Ease ease = Ease::Linear;  // used when method is Easing
    Style style = Style::Once;
    // Applied to the eased factor (value = curve(eased t)); an empty curve is the straight line.
    AnimationCurve animationCurve;
    // True: runs on the unscaled clock, so it keeps playing while the game's time scale is 0.
    bool ignoreTimeScale = true;
    float delay = 0;     // seconds before the tween starts moving, counted from when it (re)starts
    float duration = 1;  // seconds for one pass; 0 or less jumps to the end
    // Persistent calls content may bind ("onFinished"); run after the code listeners.
    EventList onFinishedCalls;

    // 0..1 along the way from `from` to `to`.
    float tweenFactor() const { return factor_; }
    void setTweenFactor(float factor);
    Direction direction() const { return amountPerDelta() < 0 ? Direction::Reverse : Direction::Forward; }
    // Factor change per second of the tween's clock (negative while playing in reverse).
    float amountPerDelta() const;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Enables the tween and plays it towards `to` (forward) or towards `from`.
    void Play(bool forward);
    // Plays in the opposite direction from where it is now.
    void Toggle();
    // Back to the start of the current direction, sampled at once; the delay counts again.
    void ResetToBeginning();
    // Applies the value at `factor` (0..1, eased and curved) without changing the play state.
    void Sample(float factor, bool isFinished);

    // Sets `from` / `to` to the value the object has now.
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

    // Called when a Once tween reaches its end, while `owner` lives (the tween itself will do).
    // A one-shot listener ends after its first call.
    Connection AddOnFinished(const Object* owner, std::function<void()> listener, bool oneShot = false);
    void RemoveOnFinished(Connection& listener) { listener.Disconnect(); }
    void ClearOnFinished();
    // The tweener whose onFinished listeners are running; nullptr otherwise.
    static UITweener* current();

    // The eased factor for a method (0..1 in; may leave 0..1 for curves and some eases).
    static float EvaluateMethod(Method method, Ease ease, float t);

    // Advances every playing tweener by one frame (the Tweens phase runs this).
    static void StepAll();
    // Internal: forget the play list (engine reset).
    static void ResetAll();

    template <class S> static void ReflectTweener(S& s) {
        DW_FIELDS(s, method, ease, style, animationCurve, ignoreTimeScale, delay, duration);
        s.Field("onFinished", &UITweener::onFinishedCalls);
        DW_METHODS(s, PlayForward, PlayReverse, ResetToBeginning, Toggle);
    }

protected:
    // Receives the curved factor (usually 0..1, may overshoot with a curve).
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Finds or adds a T on `go` and sets it up as a fresh Once tween of `durationSeconds`.
    template <class T> static T* BeginTween(GameObject* go, float durationSeconds);
    // After from/to are set: a duration <= 0 jumps to the end at once and stops.
    void FinishBegin();

private:
    void PrepareBegin(float durationSeconds);
    void Advance();
    void NotifyFinished();

    bool started_ = false;
    float startTime_ = 0;
    float factor_ = 0;
    mutable float amountPerDelta_ = 1;
    mutable float lastDuration_ = 1;
    Signal<> onFinished_;
};

template <class T> T* UITweener::BeginTween(GameObject* go, float durationSeconds) {
    static_assert(std::is_base_of_v<UITweener, T>, "BeginTween: T must be a tweener");
    if (!go || !go->IsAlive()) return nullptr;
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    if (!t) return nullptr;
    t->PrepareBegin(durationSeconds);
    return t;
}

}  // namespace dw

DW_ENUM_NAMES(dw::UITweener::Method, "Linear", "EaseIn", "EaseOut", "EaseInOut", "BounceIn", "BounceOut", "Easing")
DW_ENUM_NAMES(dw::UITweener::Style, "Once", "Loop", "PingPong")
