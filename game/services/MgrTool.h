#pragma once
// The hub's toolkit: delayed calls, press feedback for buttons (short elastic
// scale sequences with a double-press guard), switching the gesture
// recognizer around modal views, repeating timers with random intervals, and
// small file and web helpers. Every timed thing here is a routine of this
// manager, so ResetEffects (at every scene switch) cancels them all at once.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/net/WebForm.h"

namespace dw {

class WebRequest;

class MgrTool : public Component {
public:
    using Action = std::function<void()>;
    using WebCallback = std::function<void(const std::string* error, const std::string* text)>;

    struct RepeatTimer {
        Ref<GameObject> object;
        Action action;
        std::function<void(float)> floatAction;
        float minInterval = 0, maxInterval = 0, nextInterval = 0, elapsed = 0;
    };

    MgrTool() { callbacks_ = kUpdate; }

    std::vector<RepeatTimer> repeatTimers;
    std::vector<Ref<GameObject>> _ShakeLists;
    Ref<GameObject> lastEffectObject;
    float lastEffectTime = -1000;

    void DelayCall(float delaySeconds, Action action, bool realTime = false);
    void CallAtEndOfFrame(Action action);

    void BounceScale(GameObject* object, float delay = 0, bool realTime = false);
    void BounceScaleSoft(GameObject* object, float delay = 0, bool realTime = false);
    void PulseScale(GameObject* object, float delay = 0, bool realTime = false);
    void PulseScaleSmall(GameObject* object, float delay = 0, bool realTime = false);
    void SquashStretch(GameObject* object, bool realTime = false);
    void PunchScale(GameObject* object, float duration, float factor);

    void RepeatRandom(GameObject* object, Action action, float minSeconds, float maxSeconds);
    void RepeatRandom(GameObject* object, std::function<void(float)> action, float minSeconds, float maxSeconds);
    static int RandomExcept(int min, int maxExclusive, int excluded);

    static std::vector<uint8_t> ReadFileBytes(const std::string& path);
    Routine WebGet(std::string address, std::vector<std::pair<std::string, std::string>> pairs, WebCallback callback);
    Routine WebPost(std::string address, WebForm form, WebCallback callback);
    void WebPost(const std::string& address, const WebForm& form, std::function<void(const std::string&)> onSuccess,
                 std::function<void(const std::string&)> onFailure);

    void DisableGestures(bool flag);
    void EnableGestures(bool flag);
    void ResetEffects();

    void Update() override;

private:
    struct Step {
        float factor;
        float duration;
    };
    void StartScaleEffect(GameObject* object, float delay, bool realTime, const std::vector<Step>& steps);
    Routine ScaleEffect(Ref<GameObject> object, float delay, bool realTime, std::vector<Step> steps);
    Routine SquashRoutine(Ref<GameObject> object, bool realTime);
    Routine Delayed(float delay, Action action, bool realTime);
    Routine AtEndOfFrame(Action action);
    void TickRandomTimers();
    // Passes a finished request's error (logged) or text to the callback.
    static void Report(const WebRequest& request, const WebCallback& callback);
};

}  // namespace dw
