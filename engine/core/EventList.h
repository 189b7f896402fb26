#pragma once
// An event that content can bind to in a file (persistent calls: a target
// object, a component kind and a method name, with an optional argument) and
// that code can add listeners to at run time, each owned by a component:
//
//     quit->_Event.AddListener(this, [this] { OpenMenu(); });   // ends with `this`
//
// Copies (Instantiate) carry the persistent calls, not the run-time listeners.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace dw {

class GameObject;

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string method;
    MethodArg arg;
};

class EventList {
public:
    std::vector<PersistentCall> persistent;

    int GetPersistentEventCount() const { return int(persistent.size()); }
    // Ends when `owner` is destroyed, or with RemoveListener.
    Connection AddListener(const Object* owner, std::function<void()> fn) { return runtime_.Connect(owner, std::move(fn)); }
    // For code that is not a scene object: ends with the handle.
    Subscription Subscribe(std::function<void()> fn) { return runtime_.Subscribe(std::move(fn)); }
    void RemoveListener(Connection& listener) { listener.Disconnect(); }
    void RemoveAllListeners() { runtime_.Clear(); }
    bool empty() const { return persistent.empty() && runtime_.empty(); }
    // Persistent calls first, then run-time listeners. A call whose target is gone is skipped.
    void Invoke() const;

private:
    Signal<> runtime_;
};

}  // namespace dw
