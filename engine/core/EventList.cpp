/*
 * Fires the calls bound in content, finding each target's component by name, then the run-time
 * listeners.
 */
#include "engine/core/EventList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace dw {

void EventList::Invoke() const {
    // A copy, so a called method may change persistent without upsetting this loop.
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
    runtime_.Emit();
}

}  // namespace dw
