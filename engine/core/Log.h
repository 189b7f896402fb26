#pragma once
// The engine log: info, warning and error lines on stderr, a switch that turns
// logging off entirely, and a signal that components can subscribe to (the
// debug console listens to it):
//
//     Log::OnMessage.Connect(this, [this](const std::string& msg, const std::string& stack, LogType type) { ... });
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace dw {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
public:
    // (message, stack or context, type), for every line written while logging is on.
    static inline Signal<const std::string&, const std::string&, LogType> OnMessage;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // A caught exception; carries the context (for routines: the routine's name) as stack text.
    static void Exception(std::string_view message, std::string_view stack);
    static void Write(LogType type, std::string_view message, std::string_view stack = {});

    // When off, nothing is printed, traced or notified.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Silences stderr printing only (tests that expect errors); OnMessage still hears.
    static void SetPrintToStderr(bool print);
    // A message without its rich-text tags (<color=...>, <b>...), as the console prints it.
    static std::string PlainText(std::string_view message);
};

}  // namespace dw
