#pragma once
// The engine log: info, warning and error lines on stderr, a switch that turns
// logging off entirely, and a notification that components can subscribe to
// (the debug console listens to it).
#include <functional>
#include <string>
#include <string_view>

namespace dw {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // A caught exception; carries the context (for routines: the routine's name) as stack text.
    static void Exception(std::string_view message, std::string_view stack);
    static void Write(LogType type, std::string_view message, std::string_view stack = {});

    // When off, nothing is printed, traced or notified.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Silences stderr printing only (tests that expect errors); listeners still hear.
    static void SetPrintToStderr(bool print);

    // Returns an id for RemoveListener. Listeners may add or remove listeners while called.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace dw
