#pragma once
// Reads records (types with `void Describe(dw::JsonFields&)`, see JsonFields.h)
// from JSON text and writes them back. Bad input never throws: the result is
// nullopt and the error says where, e.g.
// "AdConfig.json: $.ADItemMessages[3].AppID: expected integer, got string".
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/JsonFields.h"

namespace dw {

class JsonRecord {
public:
    // Deeper arrays and objects than this are refused before they are built.
    static constexpr int kMaxDepth = 64;

    // Parses `text` (a JSON object) into a T. On failure returns nullopt and puts the
    // message in *error, or logs it as a warning when error is null. `source` names
    // the text in messages (a file name or address; may be empty).
    template <JsonDescribed T>
    static std::optional<T> Parse(std::string_view text, std::string* error = nullptr, std::string_view source = {}) {
        auto value = ParseValue(text, error, source);
        if (!value) return std::nullopt;
        return FromJson<T>(*value, error, source);
    }

    // The same from an already parsed value (e.g. one section of settings.json).
    template <JsonDescribed T>
    static std::optional<T> FromJson(const nlohmann::json& value, std::string* error = nullptr,
                                     std::string_view source = {}) {
        JsonReadContext ctx;
        ctx.source = std::string(source);
        T record{};
        if (!json_detail::Read(value, record, ctx)) {
            Report(ctx.error, error);
            return std::nullopt;
        }
        if (error) error->clear();
        return record;
    }

    // The record as a JSON object, members in Describe order.
    template <JsonDescribed T>
    static nlohmann::ordered_json ToJsonValue(const T& record) {
        return json_detail::Write(record);
    }

    // The record as JSON text; indent < 0 writes one line.
    template <JsonDescribed T>
    static std::string ToJson(const T& record, int indent = -1) {
        return Dump(ToJsonValue(record), indent);
    }

    // JSON text to a value, with the depth limit and "source: line L, column C: …" errors.
    static std::optional<nlohmann::json> ParseValue(std::string_view text, std::string* error = nullptr,
                                                    std::string_view source = {});

private:
    static void Report(const std::string& message, std::string* error);
    static std::string Dump(const nlohmann::ordered_json& value, int indent);
};

}  // namespace dw
