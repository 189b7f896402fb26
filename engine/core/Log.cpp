/*
 * Sends an accepted message to stderr, then the trace, then the OnMessage listeners. The level
 * helpers all funnel into Write(), where gEnabled stops everything and gPrint only the stderr
 * line. Tags are stripped for stderr alone; the trace and the listeners get the message as
 * written.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace dw {
namespace {
bool gEnabled = true;
bool gPrint = true;
// Exceptions and asserts share the error label; listeners still receive the exact type.
const char* LevelName(LogType type) {
    switch (type) {
        case LogType::Error: case LogType::Exception: case LogType::Assert: return "error";
        case LogType::Warning: return "warning";
        default: return "info";
    }
}
}  // namespace

std::string Log::PlainText(std::string_view message) {
    // The rich-text tags of labels: <color=#RRGGBBAA>, <b>, <i>, <size=N> and their closers.
    static const char* const kTags[] = {"color", "b", "i", "size"};
    std::string out;
    out.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '<') {
            const size_t end = message.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view tag = message.substr(i + 1, end - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                // Cutting at '=' drops the value, so size=20 compares as size; without '=' the
                // whole tag stays.
                tag = tag.substr(0, tag.find('='));
                bool known = false;
                for (const char* t : kTags) known = known || tag == t;
                if (known) {
                    // The loop's own increment then steps past the '>'.
                    i = end;
                    continue;
                }
            }
        }
        // An unknown tag, or a '<' with no '>', is copied one character at a time, so a known tag
        // that starts inside it is still removed.
        out += message[i];
    }
    return out;
}

void Log::Write(LogType type, std::string_view message, std::string_view stack) {
    if (!gEnabled) return;
    const char* level = LevelName(type);
    if (gPrint) {
        const std::string plain = PlainText(message);
        std::fprintf(stderr, "[%s] %s\n", level, plain.c_str());
    }
    Trace::Write("log", {{"level", level}, {"msg", std::string(message)}});
    // With no listeners the string copies below are spared.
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
