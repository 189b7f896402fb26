/*
 * Runs the value tweens from call to last write. The public calls pack their arguments into
 * TweenArgs and meet in Launch, which checks them and appends a Running record to one shared list.
 * UpdateAll ages the records, lets Begin read the start value once the delay is over, writes the
 * eased value to the Transform and queues the callbacks of finished tweens. Stopping only marks a
 * record dead; the next UpdateAll pass sweeps it out, so indices and loops over the list stay
 * valid. The per-object counts must change together with those marks.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenModule.h"

namespace dw {
namespace {

// "To" tweens aim at a value, "by" tweens (MoveBy, RotateAdd) at an offset from the start.
enum class Form : uint8_t { To, By };

struct Running {
    Ref<GameObject> object;
    // Kept beside the reference so that Kill can still lower the right count after the object is
    // gone.
    int objectId = 0;
    TweenKind kind = TweenKind::Move;
    Form form = Form::To;
    Vector3 param;  // the target or the offset as the caller gave it
    // Both are set by Begin and mean nothing while `started` is false.
    Vector3 from, to;
    float time = 1, delay = 0;
    Ease ease;
    bool local = false;
    bool unscaled = false;
    bool started = false;
    bool dead = false;
    long madeInFrame = 0;
    double elapsed = 0;  // seconds since made, delay included
    std::function<void()> onComplete;
};

// For each id, perObject holds the number of records in `tweens` that are not dead; an id whose
// count drops to zero is removed.
struct State {
    std::vector<Running> tweens;
    std::unordered_map<int, int> perObject;  // instance id -> live tweens
};
State& S() {
    static State s;
    return s;
}

// Slack so that frames of 1/60 s add up to whole seconds.
constexpr double kSlack = 1e-6;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Marks the record and lowers its object's count. The early return keeps a second Kill from
// counting the same tween down twice.
void Kill(Running& t) {
    if (t.dead) return;
    t.dead = true;
    auto it = S().perObject.find(t.objectId);
    if (it != S().perObject.end() && --it->second <= 0) S().perObject.erase(it);
}

Vector3 Read(const Running& t, Transform* tr) {
    switch (t.kind) {
        case TweenKind::Move: return t.local ? tr->localPosition() : tr->position();
        case TweenKind::Scale: return tr->localScale();
        case TweenKind::Rotate: return t.local ? tr->localEulerAngles() : tr->eulerAngles();
    }
    return {};
}

void Write(const Running& t, Transform* tr, Vector3 v) {
    switch (t.kind) {
        case TweenKind::Move:
            if (t.local) tr->setLocalPosition(v);
            else tr->setPosition(v);
            return;
        case TweenKind::Scale: tr->setLocalScale(v); return;
        case TweenKind::Rotate:
            if (t.local) tr->setLocalEulerAngles(v);
            else tr->setEulerAngles(v);
            return;
    }
}

// Compares what the caller asked for, not from/to, because the new tween has not read its start
// yet. Begin has already matched object, kind and form. A callback on either side makes the two
// differ, so the new tween replaces the old one.
bool Identical(const Running& a, const Running& b) {
    return a.param == b.param && a.time == b.time && a.delay == b.delay && Ease::Kind(a.ease) == Ease::Kind(b.ease) &&
           a.local == b.local && a.unscaled == b.unscaled && !a.onComplete && !b.onComplete;
}

// Starts tweens[index]: replaces a running tween of the same kind and form, then
// reads the start value. False when an identical tween runs and this one is dropped.
bool Begin(size_t index) {
    auto& list = S().tweens;
    {
        Running& t = list[index];
        // The record at `index` is itself counted, so the scan is needed only when the object has
        // more than one live tween.
        if (S().perObject[t.objectId] > 1) {
            for (size_t i = 0; i < list.size(); ++i) {
                Running& o = list[i];
                // Tweens still waiting for their delay are left alone; they do their own replacing
                // when they start.
                if (i == index || o.dead || !o.started || o.objectId != t.objectId || o.kind != t.kind || o.form != t.form)
                    continue;
                if (Identical(o, t)) {
                    Kill(t);
                    return false;
                }
                Kill(o);
            }
        }
    }
    Running& t = list[index];
    Transform* tr = t.object->transform();
    // Read after any replaced tween was stopped, so the new one continues from where that one left
    // the object: a move from 0 to 10 replaced at 4 starts at 4.
    t.from = Read(t, tr);
    // A "by" tween fixes its end here: start 2 with offset 3 ends at 5.
    t.to = t.form == Form::To ? t.param : t.from + t.param;
    t.started = true;
    return true;
}

// The common entry of all tween calls; `what` serves only the log lines. True means the arguments
// were accepted, even if Begin then drops the tween as identical to a running one.
bool Launch(const char* what, GameObject* go, TweenKind kind, Form form, const std::optional<Vector3>& value,
            const TweenArgs& a) {
    if (!IsAlive(go)) {
        Log::Warning(std::string("Tween.") + what + ": no object to tween");
        return false;
    }
    if (!value) {
        Log::Error(std::string("Tween.") + what + " on '" + go->name + "': the args carry no target value");
        return false;
    }
    // A NaN time would fail both end checks in UpdateAll, and the tween would never finish.
    if (!Finite(*value) || !std::isfinite(a.time_) || !std::isfinite(a.delay_)) {
        Log::Error(std::string("Tween.") + what + " on '" + go->name + "': target, time and delay must be numbers");
        return false;
    }
    Running t;
    t.object.reset(go);
    t.objectId = go->GetInstanceID();
    t.kind = kind;
    t.form = form;
    t.param = *value;
    t.time = a.time_;
    // A negative delay counts as none; kept as -0.5, it would make the tween begin half a second
    // into its run.
    t.delay = std::max(0.0f, a.delay_);
    t.ease = a.ease_;
    // Scale and RotateAdd work in local space whatever the caller's isLocal says, which also keeps
    // that flag from making two such tweens look different to Identical.
    t.local = a.isLocal_ || kind == TweenKind::Scale || (kind == TweenKind::Rotate && form == Form::By);
    t.unscaled = a.ignoreTimeScale_;
    t.onComplete = a.onComplete_;
    t.madeInFrame = Time::frameCount();
    S().tweens.push_back(std::move(t));
    // Must come before Begin, whose shortcut expects the new record to be counted and whose Kill
    // takes it off again.
    ++S().perObject[go->GetInstanceID()];
    // Without a delay the tween starts now; an identical running one makes it a no-op.
    if (S().tweens.back().delay <= 0) Begin(S().tweens.size() - 1);
    return true;
}

void UpdateAll() {
    auto& list = S().tweens;
    // Callbacks are held outside the list, since one that launches a tween can make the list
    // reallocate.
    std::vector<std::function<void()>> finished;
    const long frame = Time::frameCount();
    const double scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].dead) continue;
        GameObject* go = list[i].object.get();
        if (!go) {
            Kill(list[i]);
            continue;
        }
        // Skipped before any time is added, so an inactive object pauses the delay as well as the
        // motion.
        if (!go->activeInHierarchy()) continue;
        if (list[i].madeInFrame != frame) list[i].elapsed += list[i].unscaled ? unscaled : scaled;
        if (!list[i].started) {
            if (list[i].elapsed + kSlack < list[i].delay) continue;
            // On false, Begin has already killed this record.
            if (!Begin(i)) continue;
        }
        Running& t = list[i];
        // Time beyond the delay is not lost: delay 0.1 with elapsed 0.12 gives a run of 0.02 s at
        // the first write.
        const double run = t.elapsed - t.delay;
        // A time of zero or less ends here too, which also keeps the division below from dividing
        // by zero.
        if (t.time <= 0 || run + kSlack >= t.time) {
            Write(t, go->transform(), t.to);
            if (t.onComplete) finished.push_back(std::move(t.onComplete));
            Kill(t);
            continue;
        }
        const float k = Ease::Evaluate(t.ease, float(run / t.time));
        // k may leave 0..1 with Back or Elastic: from 0 to 10, a k of 1.1 writes 11.
        Write(t, go->transform(), t.from + (t.to - t.from) * k);
    }
    // Done before the callbacks, so a tween that has just finished is neither in the list nor in
    // the counts when its onComplete runs.
    std::erase_if(list, [](const Running& t) { return t.dead; });
    // Callbacks run after the pass so that they may start and stop tweens freely.
    for (auto& fn : finished) {
        // A std::exception from one callback is logged and the remaining ones still run.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Tween onComplete threw: ") + e.what(), "Tween.onComplete");
        }
    }
}

// Drops list and counts together, without calling any onComplete.
void Reset() {
    S().tweens.clear();
    S().perObject.clear();
}

// Kills the object's live tweens that `match` accepts; the count lookup spares the scan for
// objects without tweens.
void StopWhere(const GameObject* go, const std::function<bool(const Running&)>& match) {
    if (!go) return;
    const int id = go->GetInstanceID();
    if (!S().perObject.count(id)) return;
    for (auto& t : S().tweens)
        if (!t.dead && t.objectId == id && match(t)) Kill(t);
}

}  // namespace

bool Tween::MoveTo(GameObject* go, Vector3 target, float time, float delay, Ease ease, bool isLocal) {
    return MoveTo(go, Args().position(target).time(time).delay(delay).ease(ease).isLocal(isLocal));
}
bool Tween::MoveTo(GameObject* go, const TweenArgs& a) {
    // Only position_ is read as the target; args that set just another target, such as amount, are
    // refused by Launch.
    return Launch("MoveTo", go, TweenKind::Move, Form::To, a.position_, a);
}

bool Tween::MoveBy(GameObject* go, Vector3 amount, float time, float delay, Ease ease, bool isLocal) {
    return MoveBy(go, Args().amount(amount).time(time).delay(delay).ease(ease).isLocal(isLocal));
}
bool Tween::MoveBy(GameObject* go, const TweenArgs& a) {
    return Launch("MoveBy", go, TweenKind::Move, Form::By, a.amount_, a);
}

bool Tween::ScaleTo(GameObject* go, Vector3 target, float time, float delay, Ease ease) {
    return ScaleTo(go, Args().scale(target).time(time).delay(delay).ease(ease));
}
bool Tween::ScaleTo(GameObject* go, const TweenArgs& a) {
    return Launch("ScaleTo", go, TweenKind::Scale, Form::To, a.scale_, a);
}

bool Tween::RotateTo(GameObject* go, Vector3 eulerDegrees, float time, float delay, Ease ease, bool isLocal) {
    return RotateTo(go, Args().rotation(eulerDegrees).time(time).delay(delay).ease(ease).isLocal(isLocal));
}
bool Tween::RotateTo(GameObject* go, const TweenArgs& a) {
    return Launch("RotateTo", go, TweenKind::Rotate, Form::To, a.rotation_, a);
}

bool Tween::RotateAdd(GameObject* go, Vector3 degrees, float time, float delay, Ease ease) {
    return RotateAdd(go, Args().amount(degrees).time(time).delay(delay).ease(ease));
}
bool Tween::RotateAdd(GameObject* go, const TweenArgs& a) {
    return Launch("RotateAdd", go, TweenKind::Rotate, Form::By, a.amount_, a);
}

void Tween::Stop(GameObject* go) {
    StopWhere(go, [](const Running&) { return true; });
}

void Tween::Stop(GameObject* go, TweenKind kind) {
    StopWhere(go, [kind](const Running& t) { return t.kind == kind; });
}

void Tween::StopAll() {
    for (auto& t : S().tweens) Kill(t);
}

// A destroyed object reports 0 even if its records still wait for the next pass to drop them.
int Tween::Count(const GameObject* go) {
    if (!IsAlive(go)) return 0;
    auto it = S().perObject.find(go->GetInstanceID());
    return it == S().perObject.end() ? 0 : it->second;
}

// Sums the counts instead of taking the list's size, which may still include dead records.
int Tween::ActiveCount() {
    int n = 0;
    for (const auto& [id, count] : S().perObject) n += count;
    return n;
}

void TweenModule::Update() { UpdateAll(); }
// The qualifier is needed: a plain Reset() would find this method and call itself without end.
void TweenModule::Reset() { dw::Reset(); }

}  // namespace dw
