#pragma once
// The diagnostics' class-wide state in one record, forgotten when the engine resets.
#include <string>
#include <vector>

namespace dw {

struct DiagnosticsState {
    std::vector<std::string> analyticsEvents;  // every event raised this run, in order
    // The debug console's entries (MyDebug): names and messages, side by side.
    std::vector<std::string> debugNames, debugMessages;

    static DiagnosticsState& Get();
    static void Reset();
};

}  // namespace dw
