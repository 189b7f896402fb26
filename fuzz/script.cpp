// An automation script's text, checked whole as --script checks it before the first frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    dw::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
