/*
 * Reads single JSON values into C++ types and writes them back, as the building blocks for
 * records. A reader checks the JSON type and range before it assigns, so a failed read leaves the
 * target unchanged. Failures go through JsonReadContext::Fail, which combines the source, the
 * current path and the reason. Readers that step into a channel or an element extend ctx.path and
 * restore it only on success.
 */
#include "engine/net/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace dw {

// Only the first failure is kept, since later ones may just follow from it. Returning false lets a
// reader fail and report in one return statement. A result looks like "settings.json: $.size:
// expected integer, got string".
bool JsonReadContext::Fail(std::string_view what) {
    if (error.empty()) {
        error = source.empty() ? std::string() : source + ": ";
        error += path;
        error += ": ";
        error += what;
    }
    return false;
}

namespace json_detail {

std::string KindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "integer";
        case nlohmann::json::value_t::number_float: return "number";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::object: return "object";
        default: return "binary";
    }
}

namespace {
// Shared by the int and colour readers. A value outside lo..hi is an error and isn't clamped. hi
// must not be negative, because the unsigned branch casts it to unsigned.
bool ReadIntInRange(const nlohmann::json& value, long long lo, long long hi, long long& out, JsonReadContext& ctx,
                    const char* expected) {
    // Has to come first: is_number_integer is also true for unsigned values, and a value above the
    // long long range would be misread there. Only hi is tested, which is enough while lo is zero
    // or less, as both callers pass.
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(hi)) return ctx.Fail(std::to_string(v) + " is out of range for " + expected);
        out = static_cast<long long>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v < lo || v > hi) return ctx.Fail(std::to_string(v) + " is out of range for " + expected);
        out = v;
        return true;
    }
    // Even 3.0 is refused, as the parser stores it as a float. The message shows the value, which
    // tells the user more than the type name would.
    if (value.is_number_float()) return ctx.Fail(std::string("expected ") + expected + ", got number " + value.dump());
    return ctx.Fail(std::string("expected ") + expected + ", got " + KindName(value));
}
}  // namespace

bool Read(const nlohmann::json& value, int& out, JsonReadContext& ctx) {
    long long v = 0;
    // Read as long long so that 3000000000 is reported as out of range instead of wrapping when it
    // is narrowed to int.
    if (!ReadIntInRange(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v, ctx, "integer"))
        return false;
    out = static_cast<int>(v);
    return true;
}

bool Read(const nlohmann::json& value, bool& out, JsonReadContext& ctx) {
    if (!value.is_boolean()) return ctx.Fail("expected boolean, got " + KindName(value));
    out = value.get<bool>();
    return true;
}

// Integers are accepted too, so 2 reads as 2.0.
bool Read(const nlohmann::json& value, double& out, JsonReadContext& ctx) {
    if (!value.is_number()) return ctx.Fail("expected number, got " + KindName(value));
    out = value.get<double>();
    return true;
}

bool Read(const nlohmann::json& value, float& out, JsonReadContext& ctx) {
    double v = 0;
    if (!Read(value, v, ctx)) return false;
    // Checked as a double, because converting a value such as 1e39 to float first would lose the
    // number to report.
    if (std::fabs(v) > std::numeric_limits<float>::max()) return ctx.Fail(value.dump() + " is out of range for float");
    out = static_cast<float>(v);
    return true;
}

bool Read(const nlohmann::json& value, std::string& out, JsonReadContext& ctx) {
    if (!value.is_string()) return ctx.Fail("expected string, got " + KindName(value));
    out = value.get<std::string>();
    return true;
}

bool Read(const nlohmann::json& value, Color32& out, JsonReadContext& ctx) {
    if (!value.is_object()) return ctx.Fail("expected colour object {r,g,b,a}, got " + KindName(value));
    // Starts from the current colour, so absent or null channels keep their value: {"g":99} read
    // over 10,20,30,255 gives 10,99,30,255. Working on a copy means a bad later channel doesn't
    // leave a half-changed colour.
    Color32 color = out;
    const size_t pathSize = ctx.path.size();
    for (auto [name, channel] : {std::pair{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}}) {
        const auto it = value.find(name);
        if (it == value.end() || it->is_null()) continue;
        ctx.path += ".";
        ctx.path += name;
        long long v = 0;
        if (!ReadIntInRange(*it, 0, 255, v, ctx, "byte 0..255")) return false;
        *channel = static_cast<uint8_t>(v);
        // Cuts the path back to the colour itself, so the next channel is reported as "$.tint.b"
        // and not "$.tint.g.b".
        ctx.path.resize(pathSize);
    }
    out = color;
    return true;
}

bool Read(const nlohmann::json& value, std::vector<bool>& out, JsonReadContext& ctx) {
    if (!value.is_array()) return ctx.Fail("expected array, got " + KindName(value));
    std::vector<bool> items(value.size());
    const size_t pathSize = ctx.path.size();
    for (size_t i = 0; i < items.size(); ++i) {
        ctx.path += "[" + std::to_string(i) + "]";
        bool item = false;
        // A null element is an error here, unlike a null member of a record, which keeps its
        // default.
        if (!Read(value[i], item, ctx)) return false;
        items[i] = item;
        ctx.path.resize(pathSize);
    }
    out = std::move(items);
    return true;
}

nlohmann::ordered_json Write(int value) { return value; }
nlohmann::ordered_json Write(bool value) { return value; }
nlohmann::ordered_json Write(float value) {
    // Through the float's shortest text, so 0.3f is written as 0.3 and not 0.30000001192092896.
    char text[32];
    // to_chars writes no terminating NUL, so the text is bounded by end and copied into a string
    // before strtod reads it.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}
nlohmann::ordered_json Write(double value) { return value; }
nlohmann::ordered_json Write(const std::string& value) { return value; }
nlohmann::ordered_json Write(const Color32& value) {
    // A list of pairs that each start with a string becomes a JSON object, and ordered_json keeps
    // the channels in this order.
    return {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}};
}

}  // namespace json_detail
}  // namespace dw
