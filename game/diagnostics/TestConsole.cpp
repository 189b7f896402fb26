/*
 * Turns engine log messages into coloured entries for the on-screen list. Waking subscribes to the
 * log, adds the list component to the same object and records a first entry showing the four
 * switches. After that each message is wrapped in its type's colour and handed to MyDebug.
 */
#include "game/diagnostics/TestConsole.h"

#include "engine/core/GameObject.h"
#include "game/diagnostics/MyDebug.h"

namespace dw {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}

void TestConsole::Awake() {
    Log::OnMessage.Connect(this, [this](const std::string& m, const std::string& s, LogType t) { OnLogMessage(m, s, t); });
    gameObject()->AddComponent<MyDebug>();
    MyDebug::AddEntry("调试测试程序", std::string("已启动！") + "isLog : " + TrueFalse(isLog) + "; isWarning : " + TrueFalse(isWarning) +
                                         "; isError : " + TrueFalse(isError) + "; isException : " + TrueFalse(isException));
}

void TestConsole::OnLogMessage(const std::string& message, const std::string& stackTrace, LogType type) {
    output = message;
    stack = stackTrace;
    const char* tag = nullptr;
    switch (type) {
        case LogType::Error: if (isError) tag = "<color=#A90404FF>"; break;
        case LogType::Warning: if (isWarning) tag = "<color=#0002FFFF>"; break;
        case LogType::Log: if (isLog) tag = "<color=#000000FF>"; break;
        case LogType::Exception: if (isException) tag = "<color=#A90404FF>"; break;
        default: break;
    }
    // A type that is switched off, or one outside the four cases, adds no entry; output and stack
    // then keep the plain text.
    if (!tag) return;
    output = tag + message + "</color>";
    stack = tag + stackTrace + "</color>";
    MyDebug::AddEntry(output, stack);
}

}  // namespace dw
