#pragma once
// Routines: C++20 coroutines owned by a component, for timed behaviour that
// reads top to bottom:
//
//     Routine SplashScreen::Sequence() {
//         co_await Wait(0.5f);
//         ...
//     }
//
// Awaitables: Wait(seconds) in scaled game time, WaitRealtime(seconds),
// NextFrame(), EndOfFrame(), NextFixedStep(), Until(predicate), another
// Routine (runs as a child and is awaited), and any std::shared_ptr<T> whose T
// has `bool isDone() const` (web requests, async scene loads).
// A routine belongs to the component whose member coroutine it is, and only
// that component can start it: `bundle->StartRoutine(bundle->LoadAsset(...))`,
// not `StartRoutine(bundle->LoadAsset(...))` from another component (refused
// with an error line), since the body works on its own component's members.
// A coroutine that is not a component's member (a lambda, a free function)
// belongs to whoever starts it. A routine awaited by another runs as a child;
// a child of another component's coroutine belongs to that component.
// A routine stops when its owner is destroyed or deactivated, or by
// StopRoutine / StopAllRoutines. An exception inside a routine is caught,
// logged with the routine's name, and ends only that routine.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace dw {

class Component;
struct RoutineState;

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, FixedStep, Until, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }
    // The component whose member coroutine this is (null for lambdas and free functions).
    const std::shared_ptr<LifeToken>& owner() const;

    // Awaiting a routine from another routine runs it as a child of the same owner.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double until = 0;           // Scaled / Realtime: clock value to reach
    long frame = 0;             // NextFrame: frame in which it was asked
    std::function<bool()> predicate;
};

struct Routine::promise_type {
    RoutineState* state = nullptr;  // set by the scheduler when the routine is started
    WaitRequest wait;
    std::exception_ptr exception;
    std::shared_ptr<LifeToken> owner;  // the component whose member coroutine this is

    promise_type() = default;
    // A coroutine gets its parameters here, a member coroutine its object first: a
    // component's own routine remembers the component. (Inside a lambda the closure
    // type is still incomplete, so the overload taking a component is not viable then.)
    template <class First, class... Rest>
    explicit promise_type(First& first, Rest&...) : owner(RoutineOwner(&first)) {}
    static std::shared_ptr<LifeToken> RoutineOwner(const Component* component);
    static std::shared_ptr<LifeToken> RoutineOwner(const void*) { return nullptr; }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    template <class A>
        requires(!IsSharedPtr<std::remove_cvref_t<A>>::value)
    decltype(auto) await_transform(A&& a) { return std::forward<A>(a); }

    // Anything with isDone() held by shared_ptr is awaited by polling once a frame.
    template <class T>
        requires requires(const T& t) { { t.isDone() } -> std::convertible_to<bool>; }
    auto await_transform(const std::shared_ptr<T>& p);
};

// The awaiter every wait shares: it records what to wait for in the promise.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);          // scaled game time; 0 pauses it
WaitAwaiter WaitRealtime(float seconds);  // unscaled
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter NextFixedStep();
WaitAwaiter Until(std::function<bool()> predicate);

template <class T>
    requires requires(const T& t) { { t.isDone() } -> std::convertible_to<bool>; }
auto Routine::promise_type::await_transform(const std::shared_ptr<T>& p) {
    return Until([p] { return !p || p->isDone(); });
}

struct Routine::ChildAwaiter {
    Routine::Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{release()}; }

inline const std::shared_ptr<LifeToken>& Routine::owner() const {
    static const std::shared_ptr<LifeToken> none;
    return handle_ ? handle_.promise().owner : none;
}

// Identifies a started routine for StopRoutine; empty once it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace dw
