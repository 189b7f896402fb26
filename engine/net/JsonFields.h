#pragma once
// The member list of a record that maps onto a JSON object by member name.
// A record lists its members once, in `void Describe(dw::JsonFields& f)`,
// and JsonRecord uses that one list both to read the record from JSON and to
// write it back. Member types: int, bool, float, double, std::string,
// dw::Color32 ({"r","g","b","a"} bytes), std::vector of any of these, and
// other records.
//
//     struct AdItem {
//         int id = 0;
//         std::vector<std::string> tags;
//         void Describe(dw::JsonFields& f) { f("id", id); f("tags", tags); }
//     };
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace dw {

class JsonFields;

template <class T>
concept JsonDescribed = requires(T& record, JsonFields& fields) { record.Describe(fields); };

// Where reading is (for error messages) and the first error met.
struct JsonReadContext {
    std::string source;     // file or address name that prefixes messages; may be empty
    std::string path = "$"; // JSON path of the value being read, e.g. "$.items[3].id"
    std::string error;      // empty until the first failure
    // Records "source: path: what" (first failure only) and returns false.
    bool Fail(std::string_view what);
};

namespace json_detail {
// Each returns false after recording the reason in the context.
bool Read(const nlohmann::json& value, int& out, JsonReadContext& ctx);
bool Read(const nlohmann::json& value, bool& out, JsonReadContext& ctx);
bool Read(const nlohmann::json& value, float& out, JsonReadContext& ctx);
bool Read(const nlohmann::json& value, double& out, JsonReadContext& ctx);
bool Read(const nlohmann::json& value, std::string& out, JsonReadContext& ctx);
bool Read(const nlohmann::json& value, Color32& out, JsonReadContext& ctx);
// vector<bool> hands out proxies, not bool&, so it cannot go through the generic list reader.
bool Read(const nlohmann::json& value, std::vector<bool>& out, JsonReadContext& ctx);
template <class T>
bool Read(const nlohmann::json& value, std::vector<T>& out, JsonReadContext& ctx);
template <JsonDescribed T>
bool Read(const nlohmann::json& value, T& out, JsonReadContext& ctx);
template <class T>
bool Read(const nlohmann::json&, T&, JsonReadContext&);

nlohmann::ordered_json Write(int value);
nlohmann::ordered_json Write(bool value);
nlohmann::ordered_json Write(float value);
nlohmann::ordered_json Write(double value);
nlohmann::ordered_json Write(const std::string& value);
nlohmann::ordered_json Write(const Color32& value);
template <class T>
nlohmann::ordered_json Write(const std::vector<T>& values);
template <JsonDescribed T>
nlohmann::ordered_json Write(const T& record);
template <class T>
nlohmann::ordered_json Write(const T&);

// "string", "integer", "array", … for "expected X, got Y".
std::string KindName(const nlohmann::json& value);
}  // namespace json_detail

class JsonFields {
public:
    // Reads or writes one member; `name` is the JSON member name, case-sensitive.
    // Reading: a missing or null member leaves the field as it is (its default).
    template <class T>
    void operator()(const char* name, T& field);

    bool reading() const { return in_ != nullptr; }

    // Used by JsonRecord.
    JsonFields(const nlohmann::json& object, JsonReadContext& ctx) : in_(&object), ctx_(&ctx) {}
    explicit JsonFields(nlohmann::ordered_json& object) : out_(&object) {}

private:
    const nlohmann::json* in_ = nullptr;
    JsonReadContext* ctx_ = nullptr;
    nlohmann::ordered_json* out_ = nullptr;
};

namespace json_detail {
template <class T>
bool Read(const nlohmann::json& value, std::vector<T>& out, JsonReadContext& ctx) {
    if (!value.is_array()) return ctx.Fail("expected array, got " + KindName(value));
    std::vector<T> items(value.size());
    const size_t pathSize = ctx.path.size();
    for (size_t i = 0; i < items.size(); ++i) {
        ctx.path += "[" + std::to_string(i) + "]";
        if (!Read(value[i], items[i], ctx)) return false;
        ctx.path.resize(pathSize);
    }
    out = std::move(items);
    return true;
}

template <JsonDescribed T>
bool Read(const nlohmann::json& value, T& out, JsonReadContext& ctx) {
    if (!value.is_object()) return ctx.Fail("expected object, got " + KindName(value));
    JsonFields fields(value, ctx);
    out.Describe(fields);
    return ctx.error.empty();
}

template <class T>
inline constexpr bool kUnsupportedJsonMember = false;

template <class T>
bool Read(const nlohmann::json&, T&, JsonReadContext&) {
    static_assert(kUnsupportedJsonMember<T>,
                  "JsonFields: unsupported member type; use int, bool, float, double, std::string, dw::Color32, "
                  "std::vector of these, or a record with void Describe(dw::JsonFields&)");
    return false;
}

template <class T>
nlohmann::ordered_json Write(const std::vector<T>& values) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const T& v : values) array.push_back(Write(v));
    return array;
}

template <JsonDescribed T>
nlohmann::ordered_json Write(const T& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    JsonFields fields(object);
    // Describe is not const, but in writing mode it only reads the members.
    const_cast<T&>(record).Describe(fields);
    return object;
}

template <class T>
nlohmann::ordered_json Write(const T&) {
    static_assert(kUnsupportedJsonMember<T>, "JsonFields: unsupported member type (see Read above)");
    return {};
}
}  // namespace json_detail

template <class T>
void JsonFields::operator()(const char* name, T& field) {
    if (out_) {
        (*out_)[name] = json_detail::Write(static_cast<const T&>(field));
        return;
    }
    if (!in_ || !ctx_->error.empty()) return;
    const auto it = in_->find(name);
    if (it == in_->end() || it->is_null()) return;
    const size_t pathSize = ctx_->path.size();
    ctx_->path += ".";
    ctx_->path += name;
    // Read into a copy so a failed member never leaves a half-read value behind.
    T value = field;
    if (json_detail::Read(*it, value, *ctx_)) {
        field = std::move(value);
        ctx_->path.resize(pathSize);
    }
}

}  // namespace dw
