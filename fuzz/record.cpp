// A JSON document read as a record (here the network settings), as downloads and settings are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/JsonRecord.h"
#include "engine/net/WebRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto settings = dw::JsonRecord::Parse<dw::WebRequest::Settings>(text, &error, "fuzz.json"))
        dw::JsonRecord::ToJson(*settings);
    dw::JsonRecord::ParseValue(text, &error, "fuzz.json");
    return 0;
}
