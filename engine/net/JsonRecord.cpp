#include "engine/net/JsonRecord.h"

#include "engine/core/Log.h"

namespace dw {
namespace {
struct TextPosition {
    size_t line = 1, column = 1;
};

TextPosition PositionOf(std::string_view text, size_t offset) {
    TextPosition pos;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return pos;
}

// Finds the first bracket that nests deeper than the limit, without building anything:
// a hostile document of a million '[' must not reach the parser's recursion.
std::optional<size_t> FirstTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

std::string Prefix(std::string_view source) { return source.empty() ? std::string() : std::string(source) + ": "; }
}  // namespace

std::optional<nlohmann::json> JsonRecord::ParseValue(std::string_view text, std::string* error, std::string_view source) {
    if (auto deep = FirstTooDeep(text, kMaxDepth)) {
        const auto pos = PositionOf(text, *deep);
        Report(Prefix(source) + "line " + std::to_string(pos.line) + ", column " + std::to_string(pos.column) +
                   ": nesting deeper than " + std::to_string(kMaxDepth) + " levels",
               error);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is 1-based and points just past the offending character.
        const auto pos = PositionOf(text, e.byte > 0 ? e.byte - 1 : 0);
        // Keep nlohmann's explanation, drop its "[json.exception…] parse error at …:" preamble.
        std::string what = e.what();
        if (auto p = what.find("parse error"); p != std::string::npos)
            if (auto colon = what.find(": ", p); colon != std::string::npos) what = what.substr(colon + 2);
        Report(Prefix(source) + "line " + std::to_string(pos.line) + ", column " + std::to_string(pos.column) + ": " + what,
               error);
    } catch (const std::exception& e) {
        Report(Prefix(source) + "unreadable JSON: " + e.what(), error);
    }
    return std::nullopt;
}

void JsonRecord::Report(const std::string& message, std::string* error) {
    if (error) *error = message;
    else Log::Warning(message);
}

std::string JsonRecord::Dump(const nlohmann::ordered_json& value, int indent) {
    // Replace rather than throw on texts that are not valid UTF-8.
    return value.dump(indent < 0 ? -1 : indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace dw
