#include "engine/core/Log.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace dw {
namespace {
bool gEnabled = true;
bool gPrint = true;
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
    if (OnMessage.empty()) return;
    const std::string msg(message), st(stack);
    OnMessage.Emit(msg, st, type);
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stack) { Write(LogType::Exception, message, stack); }

void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::Enabled() { return gEnabled; }
void Log::SetPrintToStderr(bool print) { gPrint = print; }

}  // namespace dw
