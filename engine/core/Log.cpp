#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

#include "engine/platform/Trace.h"

namespace dw {
namespace {
struct ListenerEntry {
    int id;
    Log::Listener fn;
};
bool gEnabled = true;
bool gPrint = true;
int gNextId = 1;
std::vector<ListenerEntry>& Listeners() {
    static std::vector<ListenerEntry> listeners;
    return listeners;
}
const char* LevelName(LogType type) {
    switch (type) {
        case LogType::Error: case LogType::Exception: case LogType::Assert: return "error";
        case LogType::Warning: return "warning";
        default: return "info";
    }
}
}  // namespace

void Log::Write(LogType type, std::string_view message, std::string_view stack) {
    if (!gEnabled) return;
    const char* level = LevelName(type);
    if (gPrint) std::fprintf(stderr, "[%s] %.*s\n", level, int(message.size()), message.data());
    Trace::Write("log", {{"level", level}, {"msg", std::string(message)}});
    // Copy: a listener may subscribe or unsubscribe while we call it.
    const auto listeners = Listeners();
    const std::string msg(message), st(stack);
    for (const auto& l : listeners) l.fn(msg, st, type);
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stack) { Write(LogType::Exception, message, stack); }

void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::Enabled() { return gEnabled; }
void Log::SetPrintToStderr(bool print) { gPrint = print; }

int Log::AddListener(Listener listener) {
    const int id = gNextId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void Log::RemoveListener(int id) {
    auto& ls = Listeners();
    std::erase_if(ls, [id](const ListenerEntry& e) { return e.id == id; });
}

}  // namespace dw
