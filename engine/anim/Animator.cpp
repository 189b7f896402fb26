/*
 * Advances animation state machines once per frame. UpdateAll walks a global list that animators
 * join when enabled and leave when disabled, and hands each one its frame time. Tick moves the
 * playhead, delivers the events it crossed, then follows a goto or a transition and repeats for
 * the new state before it writes a single pose. Event callbacks may call Play or setController in
 * the middle of this, so each switch bumps serial_, and the running Tick compares serials and
 * starts over with the new state. parameters_ runs parallel to the controller's parameter list and
 * is matched by index.
 */
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace dw {
namespace {

// State switches within one update (gotos, transitions, Play from events) before we call it a loop.
constexpr int kMaxHops = 16;
// A very short looping clip under a long frame fires each event at most this many times per update.
constexpr long kMaxLoopsPerUpdate = 64;

// A leaving animator turns its slot into nullptr instead of erasing it, so the other animators'
// listIndex_ values stay right until UpdateAll compacts the list.
struct List {
    std::vector<Animator*> items;
    bool holes = false;
};
// Never destroyed: animators still alive at exit unlist themselves from their destructors.
List& Active() {
    static List* l = new List;
    return *l;
}

}  // namespace

Animator::Animator() { callbacks_ = 0; }

Animator::~Animator() { Unlist(); }

// Can be called repeatedly: disabling, destroying and destructing all come here, and after the
// first call listIndex_ is -1. The slot must still hold this animator before it is cleared, so an
// outdated index cannot remove another one.
void Animator::Unlist() {
    auto& l = Active();
    if (listIndex_ >= 0 && listIndex_ < int(l.items.size()) && l.items[size_t(listIndex_)] == this) {
        l.items[size_t(listIndex_)] = nullptr;
        l.holes = true;
    }
    listIndex_ = -1;
}

void Animator::OnEnable() {
    // Already listed; a second slot would tick this animator twice per frame.
    if (listIndex_ >= 0) return;
    listIndex_ = int(Active().items.size());
    Active().items.push_back(this);
}

void Animator::OnDisable() { Unlist(); }
void Animator::OnDestroy() { Unlist(); }

void Animator::UpdateAll() {
    auto& l = Active();
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Animators enabled during this pass (by events) start with the next frame.
    const size_t n = l.items.size();
    // Loops by index because a callback that enables an animator appends to the vector, which may
    // reallocate and would invalidate iterators. The slot is read afresh at each step, so an
    // animator unlisted earlier in the pass shows up as nullptr.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = l.items[i];
        if (!a) continue;
        a->Tick(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    // Compaction waits until the pass is over, since moving entries during it would skip some. It
    // keeps the order and renumbers: [A, null, B] becomes [A, B] and B's listIndex_ goes from 2 to
    // 1.
    if (!l.holes) return;
    size_t w = 0;
    for (Animator* a : l.items) {
        if (!a) continue;
        a->listIndex_ = int(w);
        l.items[w++] = a;
    }
    l.items.resize(w);
    l.holes = false;
}

void Animator::ResetAll() {
    // The indices must go back to -1, or OnEnable would take these animators for listed ones and
    // never add them again.
    for (Animator* a : Active().items)
        if (a) a->listIndex_ = -1;
    Active().items.clear();
    Active().holes = false;
}

// Keys carry a prefix for the kind of problem, so a state and a parameter of the same name each
// get their warning. The set is kept when the controller changes, so a key already reported stays
// silent for this animator.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (!warned_.insert(key).second) return;
    Log::Warning("Animator on '" + name() + "': " + message);
}

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters) parameters_.push_back(p.defaultFloat);
    state_ = -1;
    time_ = 0;
    entering_ = false;
    carry_ = 0;
    // Tells a FireEvents call further up the stack that its state is gone, even though no new
    // state has been entered yet.
    ++serial_;
    binding_.Clear();
}

// Sets the playhead and binds the clip but writes no pose; Tick does that at its end. entering_
// makes the next pass include events lying exactly at the start time and replace the frame's time
// with carry_. carry_ is zeroed here, so a caller with time to hand on must set it after this
// call.
void Animator::EnterState(int index, double seconds) {
    state_ = index;
    time_ = seconds;
    entering_ = true;
    carry_ = 0;
    ++serial_;
    const AnimatorStateDef& st = controller_->states[size_t(index)];
    binding_.Bind(st.clip.get(), transform(), [&](const std::string& problem) {
        WarnOnce("bind:" + st.clipPath + ":" + problem, "clip '" + st.clipPath + "': " + problem + "; skipped");
    });
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    return (layer == 0 || layer == -1) && controller_ && controller_->FindState(stateName) >= 0;
}

// NaN is the marker for "no time given", which takes the branch that leaves a state already
// playing alone.
void Animator::Play(const std::string& stateName) { Play(stateName, -1, std::numeric_limits<float>::quiet_NaN()); }

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!controller_) {
        WarnOnce("nocontroller", "no controller to play '" + stateName + "' with");
        return;
    }
    if (layer != 0 && layer != -1) {
        WarnOnce("layer:" + std::to_string(layer), "there is only layer 0 (asked for layer " + std::to_string(layer) + ")");
        return;
    }
    const int index = controller_->FindState(stateName);
    if (index < 0) {
        WarnOnce("state:" + stateName, "no state named '" + stateName + "'");
        return;
    }
    if (!std::isfinite(normalizedTime)) {
        if (index == state_) return;
        normalizedTime = 0;
    }
    // Negative times clamp to the start, but times above 1 are kept: 1.5 on a 2 second state gives
    // 3 seconds, which PoseTime shows as second 1 when the state loops and as the last frame when
    // it does not.
    EnterState(index, double(std::max(0.0f, normalizedTime)) * controller_->states[size_t(index)].length());
}

// Looks up a parameter that may have either of two types; callers that accept one type pass it
// twice. The getters use the second slot to be lenient: GetBool also reads triggers and GetFloat
// also reads ints. Both failures return -1, which setters ignore and getters turn into false or 0.
int Animator::ParameterFor(const std::string& name, const char* what, AnimatorParameterType a,
                           AnimatorParameterType b) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        WarnOnce("param:" + name, "no parameter named '" + name + "'");
        return -1;
    }
    const AnimatorParameterType t = controller_->parameters[size_t(index)].type;
    if (t != a && t != b) {
        WarnOnce(std::string("paramtype:") + what + ":" + name, std::string(what) + " does not fit the parameter '" + name + "'");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    const int i = ParameterFor(name, "SetTrigger", AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) parameters_[size_t(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    const int i = ParameterFor(name, "ResetTrigger", AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) parameters_[size_t(i)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    const int i = ParameterFor(name, "SetBool", AnimatorParameterType::Bool, AnimatorParameterType::Bool);
    if (i >= 0) parameters_[size_t(i)] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = ParameterFor(name, "GetBool", AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return i >= 0 && parameters_[size_t(i)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    const int i = ParameterFor(name, "SetFloat", AnimatorParameterType::Float, AnimatorParameterType::Float);
    // Non-finite values are dropped without a warning, so transition conditions do not compare
    // against NaN.
    if (i >= 0 && std::isfinite(value)) parameters_[size_t(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = ParameterFor(name, "GetFloat", AnimatorParameterType::Float, AnimatorParameterType::Int);
    return i >= 0 ? float(parameters_[size_t(i)]) : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    const int i = ParameterFor(name, "SetInteger", AnimatorParameterType::Int, AnimatorParameterType::Int);
    if (i >= 0) parameters_[size_t(i)] = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = ParameterFor(name, "GetInteger", AnimatorParameterType::Int, AnimatorParameterType::Int);
    return i >= 0 ? int(parameters_[size_t(i)]) : 0;
}

// Needs a controller and state_ >= 0. The result is not wrapped: 2.5 seconds into a 1 second loop
// is 2.5. A state without length has no fraction to report, so it counts as 0 while being entered
// and as 1 afterwards, which lets exit times up to 1 pass in its first tick.
double Animator::NormalizedTime() const {
    const float length = controller_->states[size_t(state_)].length();
    if (length > 0) return time_ / length;
    return entering_ ? 0.0 : 1.0;
}

float Animator::PoseTime() const {
    const AnimatorStateDef& st = controller_->states[size_t(state_)];
    const double length = st.length();
    if (length <= 0) return 0;
    // time_ keeps growing across loops, so it is wrapped only here: 5 seconds into a 2 second loop
    // shows second 1.
    if (st.loops()) return float(std::fmod(time_, length));
    return float(std::min(time_, length));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Unlike Play and HasState, this does not accept -1. The warning key is the one Play uses, so
    // a wrong layer is reported once between them.
    if (layer != 0) {
        WarnOnce("layer:" + std::to_string(layer), "there is only layer 0 (asked for layer " + std::to_string(layer) + ")");
        return info;
    }
    if (!controller_ || controller_->states.empty()) return info;
    const int index = state_ >= 0 ? state_ : controller_->defaultState;
    const AnimatorStateDef& st = controller_->states[size_t(index)];
    info.name = st.name;
    info.length = st.length();
    info.speed = st.speed;
    info.loop = st.loops();
    info.normalizedTime = state_ >= 0 ? float(NormalizedTime()) : 0.0f;
    return info;
}

// Calls the event's method on each matching component. An exception is logged and the next
// receiver still gets its call. After each call the animator checks itself first and the serial
// second, because a disabled animator must stop even if the callback also switched its state.
Animator::Outcome Animator::Deliver(const AnimationEvent& event, const AnimatorStateDef& state, uint32_t serial) {
    // The callee may add or remove components, so walk handles taken up front.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject()->components())
        if (c->IsAlive() && c->schema() && c->schema()->FindMethod(event.function)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        WarnOnce("event:" + event.function, "clip '" + state.clipPath + "' calls '" + event.function +
                                                "', which no component on the object has");
    }
    for (const auto& r : receivers) {
        Component* c = r.get();
        if (!c) continue;
        try {
            c->Invoke(event.function, event.arg);
        } catch (const std::exception& e) {
            Log::Exception(std::string("animation event '") + event.function + "' threw: " + e.what(),
                           "Animator on '" + name() + "'");
        }
        if (!IsAlive() || !isActiveAndEnabled()) return Outcome::Stop;
        // The callback switched states, so the remaining receivers are not called for an event of
        // the old one.
        if (serial_ != serial) return Outcome::StateChanged;
    }
    return Outcome::Continue;
}

// Fires the events in the window from < t <= to, so one lying exactly on a frame boundary fires in
// the earlier frame and not again in the next. includeFrom closes the lower end for a state just
// entered, which is how events at time 0 fire. Times are unwrapped: with a 1 second loop and an
// event at 0.25, moving from 0.9 to 1.3 tests 0.25 and 1.25 and fires the second.
Animator::Outcome Animator::FireEvents(const AnimatorStateDef& st, double from, double to, bool includeFrom) {
    if (!st.clip || st.clip->events.empty()) return Outcome::Continue;
    const uint32_t serial = serial_;
    const double length = st.length();
    auto due = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    if (st.loops() && length > 0) {
        // Starts one loop early because an event at the clip's end falls on the same moment as
        // time 0 of the next loop. Going up in k fires the end event before the start event.
        long first = std::max(0L, long(std::floor(from / length)) - 1);
        const long last = long(std::floor(to / length));
        // After a huge step the oldest loops are dropped, and the ones nearest the playhead still
        // fire.
        if (last - first > kMaxLoopsPerUpdate) first = last - kMaxLoopsPerUpdate;
        for (long k = first; k <= last; ++k)
            for (const AnimationEvent& e : st.clip->events)
                if (due(double(k) * length + e.time))
                    if (Outcome o = Deliver(e, st, serial); o != Outcome::Continue) return o;
        return Outcome::Continue;
    }
    // time_ runs on past the end of a state that holds, so events placed beyond the length are
    // excluded explicitly.
    for (const AnimationEvent& e : st.clip->events)
        if (e.time <= length && due(e.time))
            if (Outcome o = Deliver(e, st, serial); o != Outcome::Continue) return o;
    return Outcome::Continue;
}

// Returns the first transition that passes, so list order is priority. It changes nothing; Tick
// uses up the triggers of the one chosen.
int Animator::PickTransition(double fromN, double toN, bool includeFrom) const {
    const auto& transitions = controller_->transitions;
    const AnimatorStateDef& st = controller_->states[size_t(state_)];
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        if (t.from >= 0 && t.from != state_) continue;
        // From "any" into the playing state only on a trigger, which is used up, so it cannot restart every frame.
        if (t.from < 0 && t.to == state_ &&
            std::none_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
                return controller_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger;
            }))
            continue;
        if (t.hasExitTime) {
            bool passed;
            if (st.loops() && t.exitTime < 1) {
                // Every loop passes the exit time once.
                const double lo = includeFrom ? fromN - 1e-9 : fromN;
                // The first moment after lo with the exit time's fraction. For exit time 0.75,
                // going from 0.5 to 0.8 gives floor(-0.25) + 1 + 0.75 = 0.75, which is passed;
                // going from 0.8 to 1.1 gives 1.75, which is not. On entry lo sits slightly lower,
                // so an exit time of 0 counts at the very start.
                const double next = std::floor(lo - t.exitTime) + 1 + t.exitTime;
                passed = next <= toN;
            } else {
                // Without a window, an exit time once reached stays reached, so conditions that
                // come true later can still take the transition. On a looping state 2.5 means two
                // and a half loops.
                passed = toN + 1e-9 >= t.exitTime;
            }
            if (!passed) continue;
        }
        // All conditions must hold; an empty list passes and leaves the decision to the exit time.
        bool ok = true;
        for (const AnimatorCondition& c : t.conditions) {
            const double v = parameters_[size_t(c.parameter)];
            switch (c.mode) {
                case ConditionMode::If: ok = v != 0; break;
                case ConditionMode::IfNot: ok = v == 0; break;
                case ConditionMode::Greater: ok = v > c.threshold; break;
                case ConditionMode::Less: ok = v < c.threshold; break;
                case ConditionMode::Equals: ok = v == double(c.threshold); break;
                case ConditionMode::NotEqual: ok = v != double(c.threshold); break;
            }
            if (!ok) break;
        }
        if (ok) return int(i);
    }
    return -1;
}

void Animator::Tick(float frameSeconds) {
    if (!controller_ || controller_->states.empty()) return;
    double dt = double(std::max(0.0f, frameSeconds)) * double(std::max(0.0f, speed));
    bool transitioned = false;
    int hop = 0;
    // Each pass handles one state. A switch continues the loop so that the new state's start
    // events fire, and its own goto can run, within the same frame.
    for (;; ++hop) {
        if (hop == kMaxHops) {
            WarnOnce("hops", "states keep switching within one frame; stopped after " + std::to_string(kMaxHops));
            break;
        }
        if (!controller_ || controller_->states.empty()) return;
        // Event callbacks may swap the controller; keep the one we read alive meanwhile.
        const std::shared_ptr<AnimatorController> keep = controller_;
        if (state_ < 0) EnterState(controller_->defaultState, 0);
        const AnimatorStateDef& st = controller_->states[size_t(state_)];
        const double from = time_;
        const double fromN = NormalizedTime();
        const bool includeFrom = entering_;
        if (entering_) {
            entering_ = false;
            // The frame's time belonged to the previous state. A state entered through Play, a
            // transition or as default gets 0 and shows its start; after a goto it gets the
            // leftover.
            dt = carry_;
            carry_ = 0;
        }
        time_ = from + dt * st.speed;
        dt = 0;
        const Outcome o = FireEvents(st, from, time_, includeFrom);
        // Returns without applying a pose, so the object keeps the one it had.
        if (o == Outcome::Stop) return;
        if (o == Outcome::StateChanged) continue;
        const double length = st.length();
        if (st.onEnd == StateEnd::Goto && time_ >= length) {
            // Leftover time is converted back to animator seconds, because the next state applies
            // its own speed. Overshooting by 0.2 at speed 2 leaves 0.1, which a next state at
            // speed 0.5 turns into 0.05. It is computed before EnterState overwrites time_.
            const double left = st.speed > 0 ? (time_ - length) / st.speed : 0;
            EnterState(st.next, 0);
            carry_ = left;
            continue;
        }
        if (!transitioned) {
            const int t = PickTransition(fromN, NormalizedTime(), includeFrom);
            if (t >= 0) {
                transitioned = true;
                const AnimatorTransition& tr = controller_->transitions[size_t(t)];
                // Only triggers tested by the chosen transition are cleared; others stay set for
                // later frames.
                for (const AnimatorCondition& c : tr.conditions)
                    if (controller_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                        parameters_[size_t(c.parameter)] = 0;
                EnterState(tr.to, 0);
                continue;
            }
        }
        break;
    }
    // States passed through within the frame fire events but never write a pose. state_ can be -1
    // here if a callback replaced the controller in the last pass allowed.
    if (state_ >= 0) binding_.Apply(PoseTime());
}

}  // namespace dw
