/*
 * Appends event names to the shared diagnostics record and mirrors each one to the trace.
 */
#include "game/diagnostics/FireBaseAnalytic.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "game/diagnostics/DiagnosticsState.h"

namespace dw {
namespace {
std::vector<std::string>& Record() { return DiagnosticsState::Get().analyticsEvents; }
}  // namespace

void FireBaseAnalytic::LogEvent(const std::string& name) {
    Record().push_back(name);
    Trace::Write("analytics", {{"name", name}});
}

// Returns the live list, so later events and ClearEvents show through the reference.
const std::vector<std::string>& FireBaseAnalytic::Events() { return Record(); }
void FireBaseAnalytic::ClearEvents() { Record().clear(); }

}  // namespace dw
