#pragma once
// The debug build's on-screen log console: captures the engine's log
// messages in colour (by type, each type switchable) into MyDebug's lists.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace dw {

class TestConsole : public Component {
public:
    TestConsole() { callbacks_ = 0; }

    std::string output, stack;
    bool isError = true, isLog = true, isWarning = true, isException = true;

    // Listens to the log from here on; the subscription ends with the console.
    void Awake() override;
    void OnLogMessage(const std::string& message, const std::string& stackTrace, LogType type);

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, isError, isLog, isWarning, isException);
    }
};

}  // namespace dw
