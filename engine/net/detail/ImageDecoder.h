#pragma once
// Decodes PNG and JPEG bytes (a download, a cached file) into RGBA pixels with
// SDL2_image. Anything else, or a picture larger than kMaxSide on a side, is
// refused before decoding so a hostile file cannot make us allocate gigabytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/DecodedImage.h"

namespace dw {

class ImageDecoder {
public:
    static constexpr int kMaxSide = 8192;  // pixels
    // What a phone holds for one picture: 4096 x 4096 pixels (64 MB as RGBA).
    static constexpr long kMaxPixels = 4096L * 4096L;

    // nullopt with the reason in *error (when given) for anything that is not a sound PNG/JPEG.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace dw
