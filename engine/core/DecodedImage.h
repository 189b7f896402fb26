#pragma once
// A picture decoded into memory: width x height pixels, 4 bytes each
// (R, G, B, A), rows top to bottom with no padding. The render module turns
// it into a texture.
#include <cstdint>
#include <vector>

namespace dw {

struct DecodedImage {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace dw
