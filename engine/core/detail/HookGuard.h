#pragma once
// Internal: how the engine calls a component's hook (lifecycle, contact,
// visibility). An exception thrown inside is caught, logged with the kind, the
// hook and the object, and ends only that call, as for routines; the frame
// and the other components go on.
#include <exception>

namespace dw {

class Component;

namespace detail {

void ReportHookException(const Component* component, const char* hook, const char* what);

template <class F>
void GuardedHook(const Component* component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportHookException(component, hook, e.what());
    } catch (...) {
        ReportHookException(component, hook, nullptr);
    }
}

}  // namespace detail
}  // namespace dw
