/*
 * Runs coroutines in small steps from one shared list of RoutineState. A routine suspends with a
 * WaitRequest in its promise; Resume is called with a phase, asks Ready whether each wait is over
 * and steps the routines that may go on. Start and StartChild run the first step at once, before
 * they return. A finished routine loses its frame immediately, but its entry stays in the list
 * until the end of a Resume pass, so that indexes hold while routines start and stop one another.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace dw {
namespace {
// Waits compare clocks with a little slack so that a wait of 0.5 s at 60 frames
// per second ends after exactly 30 frames despite float rounding.
constexpr double kClockSlack = 1e-5;

std::vector<std::shared_ptr<RoutineState>>& All() {
    static std::vector<std::shared_ptr<RoutineState>> all;
    return all;
}
bool gCompactPending = false;

// Destroying the frame runs the destructors of the coroutine's locals. The handle is cleared so
// that a second call does not destroy it twice.
void DestroyFrame(RoutineState& s) {
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    s.finished = true;
}

// Stops the child first, which does the same for its own child, so a whole chain of nested
// routines ends with its parent.
void Finish(RoutineState& s) {
    if (s.child && !s.child->finished) RoutineScheduler::Stop(s.child);
    s.child.reset();
    DestroyFrame(s);
    gCompactPending = true;
}

// Runs the routine until it suspends or ends. Returns false when it ended.
bool Step(const std::shared_ptr<RoutineState>& sp) {
    RoutineState& s = *sp;
    // While this is set, Stop only leaves a mark, because a coroutine's frame must not be
    // destroyed while its body is executing.
    s.running = true;
    // Cleared before resuming, since the body stores its next request during resume and clearing
    // it afterwards would lose that.
    s.handle.promise().wait = {};
    s.handle.resume();
    s.running = false;
    auto& promise = s.handle.promise();
    // Rethrown only to get at its text. The exception ends this routine alone; a parent waiting
    // for it carries on as if the child had finished.
    if (promise.exception) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Log::Exception("Exception in routine '" + s.name + "': " + what, "routine " + s.name);
        Finish(s);
        return false;
    }
    // A stop requested during the step takes effect here, now that the body has suspended.
    if (s.stopRequested || s.handle.done()) {
        Finish(s);
        return false;
    }
    return true;
}

// Fixed-step and end-of-frame waits end only in their own phase, and the other kinds only in
// AfterUpdate. A NextFrame wait made in frame 10 is over from frame 11 on, however often the phase
// runs in between.
bool Ready(const RoutineState& s, RoutinePhase phase) {
    const WaitRequest& w = s.handle.promise().wait;
    switch (phase) {
        case RoutinePhase::AfterFixedStep: return w.kind == WaitKind::FixedStep;
        case RoutinePhase::EndOfFrame: return w.kind == WaitKind::EndOfFrame;
        case RoutinePhase::AfterUpdate: break;
    }
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::Scaled: return Time::time() + kClockSlack >= w.until;
        case WaitKind::Realtime: return Time::unscaledTime() + kClockSlack >= w.until;
        case WaitKind::NextFrame: return Time::frameCount() > w.frame;
        case WaitKind::Until: return !w.predicate || w.predicate();
        case WaitKind::Child: return !s.child || s.child->finished;
        default: return false;
    }
}
}  // namespace

WaitAwaiter Wait(float seconds) {
    WaitRequest r;
    r.kind = WaitKind::Scaled;
    // The deadline is fixed when Wait is called: Wait(0.5) at time 2.0 ends in the first
    // AfterUpdate pass where the clock has reached 2.5, less the slack.
    r.until = double(Time::time()) + seconds;
    return {std::move(r)};
}
WaitAwaiter WaitRealtime(float seconds) {
    WaitRequest r;
    r.kind = WaitKind::Realtime;
    r.until = double(Time::unscaledTime()) + seconds;
    return {std::move(r)};
}
WaitAwaiter NextFrame() {
    WaitRequest r;
    r.kind = WaitKind::NextFrame;
    r.frame = Time::frameCount();
    return {std::move(r)};
}
WaitAwaiter EndOfFrame() {
    WaitRequest r;
    r.kind = WaitKind::EndOfFrame;
    return {std::move(r)};
}
WaitAwaiter NextFixedStep() {
    WaitRequest r;
    r.kind = WaitKind::FixedStep;
    return {std::move(r)};
}
// The predicate is called in each AfterUpdate pass until it returns true, so whatever it refers to
// must live that long. An empty one counts as fulfilled.
WaitAwaiter Until(std::function<bool()> predicate) {
    WaitRequest r;
    r.kind = WaitKind::Until;
    r.predicate = std::move(predicate);
    return {std::move(r)};
}

void Routine::ChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
    // The child runs its first step inside this call, and its state now owns the frame, so the
    // awaiter gives up its handle. Even if the child ends right away, the parent suspends and goes
    // on in a later AfterUpdate pass.
    auto child_state = RoutineScheduler::StartChild(parent, child);
    child = {};
    WaitRequest r;
    r.kind = WaitKind::Child;
    parent.promise().wait = std::move(r);
    (void)child_state;
}

// With no component the result is null, and StartChild then lets the child inherit its parent's
// owner.
std::shared_ptr<LifeToken> Routine::promise_type::RoutineOwner(const Component* component) {
    return component ? component->lifeToken() : nullptr;
}

bool RoutineHandle::running() const { return state_ && !state_->finished; }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->owner = owner;
    state->name = name.empty() ? std::string("routine") : std::move(name);
    state->handle.promise().state = state.get();
    // Listed before its first step, because a child started during that step looks its parent up
    // in the list.
    All().push_back(state);
    Step(state);
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    RoutineState* ps = parent.promise().state;
    auto state = std::make_shared<RoutineState>();
    state->handle = child;
    state->owner = ps ? ps->owner : nullptr;
    state->name = (ps ? ps->name : std::string("routine")) + "/child";
    // Another component's coroutine runs as that component's routine, and not at all once it is gone.
    if (const auto& own = child.promise().owner) {
        if (!own->target || !own->target->IsAlive()) {
            // The frame is dropped without running, but the state counts as finished, so the
            // waiting parent is not held up.
            DestroyFrame(*state);
            return state;
        }
        state->owner = static_cast<Component*>(own->target);
    }
    child.promise().state = state.get();
    // A child comes after its parent in the list, so a parent is checked first and goes on in the
    // AfterUpdate pass after the one in which the child ended.
    All().push_back(state);
    if (ps) {
        // The promise holds only a raw pointer; the list has the shared_ptr needed to link the
        // child back to its parent.
        for (auto& s : All())
            if (s.get() == ps) {
                ps->child = state;
                state->parent = s;
                break;
            }
    }
    Step(state);
    return state;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Copy: stopping may not add, but keeps the loop simple if it ever does.
    for (size_t i = 0; i < All().size(); ++i) {
        // Holds the state by its own shared_ptr, as stopping runs destructors that may change the
        // list.
        auto s = All()[i];
        if (s && s->owner == owner && !s->finished) Stop(s);
    }
}

void RoutineScheduler::Resume(RoutinePhase phase) {
    auto& all = All();
    // Routines started during this pass wait for the next one.
    const size_t count = all.size();
    for (size_t i = 0; i < count && i < all.size(); ++i) {
        std::shared_ptr<RoutineState> s = all[i];
        // A routine that is running here has itself led to this call, and a coroutine must not be
        // resumed while it executes.
        if (!s || s->finished || s->running) continue;
        if (!Ready(*s, phase)) continue;
        Step(s);
    }
    if (gCompactPending) {
        std::erase_if(all, [](const std::shared_ptr<RoutineState>& s) { return !s || s->finished; });
        gCompactPending = false;
    }
}

size_t RoutineScheduler::RunningCount() {
    return size_t(std::count_if(All().begin(), All().end(), [](auto& s) { return s && !s->finished; }));
}

// Destroys frames without the running check that Stop makes, so it must not be called from inside
// a routine.
void RoutineScheduler::Clear() {
    for (auto& s : All())
        if (s && !s->finished) DestroyFrame(*s);
    All().clear();
    gCompactPending = false;
}

}  // namespace dw
