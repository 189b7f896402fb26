#pragma once
// An event that content can bind to in a file (persistent calls: a target
// object, a component kind and a method name, with an optional argument) and
// that code can add listeners to at run time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"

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
    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    void RemoveAllListeners() { runtime_.clear(); }
    bool empty() const { return persistent.empty() && runtime_.empty(); }
    // Persistent calls first, then run-time listeners. A call whose target is gone is skipped.
    void Invoke() const;

private:
    std::vector<std::pair<int, std::function<void()>>> runtime_;
    int nextId_ = 1;
};

}  // namespace dw
