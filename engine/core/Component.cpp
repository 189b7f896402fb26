/*
 * Guards what a component may do and passes the work on: enabling goes to World, routines to
 * RoutineScheduler, and calls by name to the component's schema. gameObject_ and schema_ are both
 * null until others set them, so the accessors answer null or an empty string instead of failing.
 * Templates and destroyed components get no enable or disable calls from here.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"

namespace dw {

Component::Component() = default;

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a template keeps its setting without any lifecycle call.
    if (!gameObject_ || gameObject_->isTemplate() || !IsAlive()) return;
    if (enabled) World::EnableComponent(this);
    else World::DisableComponent(this, false);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    // A routine without an owner passes. An owner whose target is null is reported as a destroyed
    // component.
    if (const auto& owner = routine.owner(); owner && owner->target != this) {
        const auto* other = owner->target ? static_cast<const Component*>(owner->target) : nullptr;
        Log::Error("Routine '" + (name.empty() ? std::string("routine") : name) + "' is a coroutine of " +
                   (other ? "'" + other->typeName() + "' on '" + other->name() + "'" : std::string("a destroyed component")) +
                   "; '" + this->name() + "' cannot start it as its own: start it on the component it belongs to");
        return {};
    }
    // enabled_ is not tested: a disabled component on an active object can still start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !IsAlive()) {
        Log::Warning("Routine '" + (name.empty() ? std::string("routine") : name) + "' couldn't be started because the game object '" +
                     this->name() + "' is inactive");
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine), std::move(name));
}

void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Stop(handle.state()); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

const std::string& Component::typeName() const {
    static const std::string empty;
    return schema_ ? schema_->typeName : empty;
}

bool Component::Invoke(const std::string& method, const MethodArg& arg) {
    // Without a schema no method is found, so the call ends in the warning and false.
    const ComponentSchema::MethodInfo* m = schema_ ? schema_->FindMethod(method) : nullptr;
    if (!m) {
        Log::Warning("'" + typeName() + "' on '" + name() + "' has no method '" + method + "' that content can call");
        return false;
    }
    m->call(this, arg);
    return true;
}

}  // namespace dw
