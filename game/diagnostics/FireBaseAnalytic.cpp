#include "game/diagnostics/FireBaseAnalytic.h"

#include "engine/core/EngineHooks.h"
#include "engine/platform/Trace.h"

namespace dw {
namespace {
std::vector<std::string>& Record() {
    static std::vector<std::string> events;
    return events;
}
const HookRegistrar kReset(EnginePhase::Reset, 100, "analytics", [] { Record().clear(); });
}  // namespace

void FireBaseAnalytic::LogEvent(const std::string& name) {
    Record().push_back(name);
    Trace::Write("analytics", {{"name", name}});
}

const std::vector<std::string>& FireBaseAnalytic::Events() { return Record(); }
void FireBaseAnalytic::ClearEvents() { Record().clear(); }

}  // namespace dw
