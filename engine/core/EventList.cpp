#include "engine/core/EventList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace dw {

int EventList::AddListener(std::function<void()> fn) {
    const int id = nextId_++;
    runtime_.emplace_back(id, std::move(fn));
    return id;
}

void EventList::RemoveListener(int id) {
    std::erase_if(runtime_, [id](const auto& p) { return p.first == id; });
}

void EventList::Invoke() const {
    const auto calls = persistent;
    for (const auto& call : calls) {
        GameObject* target = call.target.get();
        if (!target) continue;
        Component* c = target->GetComponent(call.component);
        if (!c) {
            Log::Warning("Event target '" + target->name + "' has no component '" + call.component + "'");
            continue;
        }
        c->Invoke(call.method, call.arg);
    }
    const auto listeners = runtime_;
    for (const auto& [id, fn] : listeners)
        if (fn) fn();
}

}  // namespace dw
