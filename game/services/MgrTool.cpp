/*
 * Runs timed work on game objects and sends web requests, mostly in coroutines that outlive the
 * call that starts them. The bounce and pulse effects share one path, StartScaleEffect and then
 * ScaleEffect, where _ShakeLists bars a second sequence on an object until the first ends.
 * Repeating timers are not coroutines: Update advances them. Web answers pass through Report,
 * which hands on either an error or a text.
 */
#include "game/services/MgrTool.h"

#include <algorithm>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/FingerGestures.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/TweenScale.h"
#include "game/services/RealTime.h"

namespace dw {
namespace {
// The UI toolkit's scale tween, begun from the object's current scale.
void ScaleTo(GameObject* object, Vector3 scale, float duration) {
    if (object) TweenScale::Begin(object, duration, scale);
}
}  // namespace

void MgrTool::DelayCall(float delaySeconds, Action action, bool realTime) {
    StartRoutine(Delayed(delaySeconds, std::move(action), realTime), "DelayCall");
}

Routine MgrTool::Delayed(float delay, Action action, bool realTime) {
    if (realTime) co_await WaitRealtime(delay);
    else co_await Wait(delay);
    // Calling an empty std::function throws, so one is skipped.
    if (action) action();
}

void MgrTool::CallAtEndOfFrame(Action action) { StartRoutine(AtEndOfFrame(std::move(action)), "CallAtEndOfFrame"); }

Routine MgrTool::AtEndOfFrame(Action action) {
    co_await EndOfFrame();
    if (action) action();
}

void MgrTool::StartScaleEffect(GameObject* object, float delay, bool realTime, const std::vector<Step>& steps) {
    if (!object) return;
    // A second press on the same button within half a second is the double press we guard against.
    if (lastEffectObject.get() == object && Time::time() - lastEffectTime < 0.5f) return;
    // Covers what the half-second window misses: with a delay of 2 s, a press after 1 s is past
    // the window, but the object is still listed and the press is dropped.
    for (const auto& o : _ShakeLists)
        if (o.get() == object) return;
    _ShakeLists.emplace_back(object);
    StartRoutine(ScaleEffect(Ref<GameObject>(object), delay, realTime, steps), "scale effect");
}

// Each factor multiplies the scale read once after the delay, not the previous step's result. A
// scale of 2 under BounceScale goes to 2.6, 1.8, 2.4, 2, 2.1 and back to 2. A step list must end
// in factor 1, or the object keeps another size.
Routine MgrTool::ScaleEffect(Ref<GameObject> object, float delay, bool realTime, std::vector<Step> steps) {
    lastEffectObject = object;
    lastEffectTime = Time::time();
    if (realTime) co_await WaitRealtime(delay);
    else co_await Wait(delay);
    if (object) {
        const Vector3 s = object->transform()->localScale();
        for (const Step& step : steps) {
            if (!object) break;
            ScaleTo(object.get(), s * step.factor, step.duration);
            if (realTime) co_await WaitRealtime(step.duration);
            else co_await Wait(step.duration);
        }
    }
    // Reached even when the object died during a wait. An entry left behind would block later
    // bounces and pulses on a living object.
    std::erase_if(_ShakeLists, [&](const Ref<GameObject>& o) { return !o || o == object; });
}

void MgrTool::BounceScale(GameObject* object, float delay, bool realTime) {
    StartScaleEffect(object, delay, realTime, {{1.3f, 0.1f}, {0.9f, 0.09f}, {1.2f, 0.08f}, {1, 0.07f}, {1.05f, 0.06f}, {1, 0.05f}});
}

void MgrTool::BounceScaleSoft(GameObject* object, float delay, bool realTime) {
    StartScaleEffect(object, delay, realTime, {{1.1f, 0.1f}, {0.9f, 0.09f}, {1.05f, 0.08f}, {1, 0.07f}});
}

void MgrTool::PulseScale(GameObject* object, float delay, bool realTime) {
    StartScaleEffect(object, delay, realTime, {{1.1f, 0.1f}, {1, 0.1f}});
}

void MgrTool::PulseScaleSmall(GameObject* object, float delay, bool realTime) {
    StartScaleEffect(object, delay, realTime, {{1.05f, 0.1f}, {1, 0.1f}});
}

// Does not consult the double-press guard, but sets its marker, so a bounce or pulse on this
// object in the next half second is dropped.
void MgrTool::SquashStretch(GameObject* object, bool realTime) {
    if (!object) return;
    lastEffectObject = object;
    lastEffectTime = Time::time();
    StartRoutine(SquashRoutine(Ref<GameObject>(object), realTime), "SquashStretch");
}

Routine MgrTool::SquashRoutine(Ref<GameObject> object, bool realTime) {
    static const float kSteps[][3] = {{1.12f, 0.88f, 0.1f}, {0.88f, 1.12f, 0.09f}, {1.07f, 0.93f, 0.08f},
                                      {0.93f, 1.07f, 0.07f}, {1.03f, 0.97f, 0.06f}, {1, 1, 0.05f}};
    if (!object) co_return;
    // The steps below are absolute scales, unlike those of ScaleEffect, so the object ends at
    // scale 1 whatever it had before.
    object->transform()->setLocalScale({1, 1, 1});
    for (const auto& st : kSteps) {
        if (!object) co_return;
        ScaleTo(object.get(), {st[0], st[1], 1}, st[2]);
        if (realTime) co_await WaitRealtime(st[2]);
        else co_await Wait(st[2]);
    }
}

void MgrTool::PunchScale(GameObject* object, float duration, float factor) {
    if (!object) return;
    if (auto* running = object->GetComponent<TweenScale>()) DestroyImmediate(running);
    const Vector3 s = object->transform()->localScale();
    ScaleTo(object, s * factor, duration);
    // The return tween starts 0.1 s of game time after the first, whatever the duration. The Ref
    // lets it skip an object destroyed meanwhile.
    Ref<GameObject> target(object);
    DelayCall(0.1f, [target, s, duration] {
        if (target) ScaleTo(target.get(), s, duration);
    });
}

// The first interval is drawn here, so the action first runs after a wait. With a null object the
// timer is removed at the next Update without a call.
void MgrTool::RepeatRandom(GameObject* object, Action action, float minSeconds, float maxSeconds) {
    RepeatTimer t;
    t.object = object;
    t.action = std::move(action);
    t.minInterval = minSeconds;
    t.maxInterval = maxSeconds;
    t.nextInterval = Random::Range(minSeconds, maxSeconds);
    repeatTimers.push_back(std::move(t));
}

void MgrTool::RepeatRandom(GameObject* object, std::function<void(float)> action, float minSeconds, float maxSeconds) {
    RepeatTimer t;
    t.object = object;
    t.floatAction = std::move(action);
    t.minInterval = minSeconds;
    t.maxInterval = maxSeconds;
    t.nextInterval = Random::Range(minSeconds, maxSeconds);
    repeatTimers.push_back(std::move(t));
}

void MgrTool::Update() { TickRandomTimers(); }

void MgrTool::TickRandomTimers() {
    // Index loop: an action may add timers (or reset them all).
    for (size_t i = 0; i < repeatTimers.size();) {
        if (!repeatTimers[i].object) {
            repeatTimers.erase(repeatTimers.begin() + long(i));
            continue;
        }
        RepeatTimer& t = repeatTimers[i];
        // Tested before time is added: with an interval of 1 s and frames of 0.4 s, elapsed
        // reaches 1.2 on the third Update and the action runs on the fourth.
        if (t.elapsed > t.nextInterval) {
            const float elapsedInterval = t.nextInterval;
            // Copied, and the timer rearmed, before the calls: an action that adds or clears
            // timers can move or free the storage behind t, so t must not be used after them.
            auto action = t.action;
            auto floatAction = t.floatAction;
            t.nextInterval = Random::Range(t.minInterval, t.maxInterval);
            t.elapsed = 0;
            if (action) action();
            if (floatAction) floatAction(elapsedInterval);
        } else {
            t.elapsed += RealTime::DeltaTime();
        }
        ++i;
    }
}

// Draws again until the value differs from excluded: (0, 3, 1) gives 0 or 2.
int MgrTool::RandomExcept(int min, int maxExclusive, int excluded) {
    // Callers promise another value exists; without one we give back min rather than spin forever.
    if (maxExclusive - min < 2 && (maxExclusive - min < 1 || min == excluded)) return min;
    int v;
    do v = Random::Range(min, maxExclusive);
    while (v == excluded);
    return v;
}

// A file that cannot be opened and an empty one both give an empty vector; only the warning tells
// them apart.
std::vector<uint8_t> MgrTool::ReadFileBytes(const std::string& path) {
    Log::Info(" texture path:   " + path);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    else Log::Warning("ReadFileBytes: cannot open " + path);
    Log::Info(std::to_string(bytes.size()));
    return bytes;
}

// One of the two pointers is null and the other points to a local string, so a callback that needs
// it later must copy it.
void MgrTool::Report(const WebRequest& request, const WebCallback& callback) {
    if (!request.error().empty()) {
        const std::string error = request.error();
        Log::Error(error);
        if (callback) callback(&error, nullptr);
    } else {
        const std::string text = request.text();
        if (callback) callback(nullptr, &text);
    }
}

Routine MgrTool::WebGet(std::string address, std::vector<std::pair<std::string, std::string>> pairs, WebCallback callback) {
    if (!pairs.empty()) {
        address += "?";
        // The pairs a=1 and b=2 give "?a=1&b=2&", with the last ampersand kept.
        for (const auto& [k, v] : pairs) address += k + "=" + v + "&";
    }
    auto request = WebRequest::Get(address);
    request->Send();
    co_await request;
    Report(*request, callback);
}

Routine MgrTool::WebPost(std::string address, WebForm form, WebCallback callback) {
    auto request = WebRequest::PostForm(address, form);
    request->Send();
    co_await request;
    Report(*request, callback);
}

void MgrTool::WebPost(const std::string& address, const WebForm& form, std::function<void(const std::string&)> onSuccess,
                      std::function<void(const std::string&)> onFailure) {
    // An empty text without an error counts as a failure here, while the coroutine overload passes
    // it on as a text.
    auto split = [onSuccess, onFailure](const std::string* error, const std::string* text) {
        if (error) {
            if (onFailure) onFailure(*error);
        } else if (text && !text->empty()) {
            if (onSuccess) onSuccess(*text);
        } else if (onFailure) {
            onFailure("服务器返回数据为空！");
        }
    };
    StartRoutine(WebPost(address, form, split), "WebPost");
}

// A false flag changes nothing; it does not switch the recognizer back on.
void MgrTool::DisableGestures(bool flag) {
    FingerGestures* g = FingerGestures::Instance();
    if (flag && g && g->enabled()) g->setEnabled(false);
}

void MgrTool::EnableGestures(bool flag) {
    FingerGestures* g = FingerGestures::Instance();
    if (flag && g && !g->enabled()) g->setEnabled(true);
}

void MgrTool::ResetEffects() {
    // A stopped ScaleEffect never reaches its own removal from this list, so its object would be
    // refused from then on.
    _ShakeLists.clear();
    repeatTimers.clear();
    StopAllRoutines();
}

}  // namespace dw
