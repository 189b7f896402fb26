#pragma once
// Places rectangles of given sizes into one power-of-two atlas with a gap
// between neighbours: a skyline packer (bottom-left rule, tallest first) that
// tries every power-of-two width and keeps the smallest atlas.
#include <optional>
#include <string>
#include <vector>

namespace dw::tools {

struct AtlasSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

struct AtlasRect {
    int x = 0, y = 0;  // top-left, pixels from the atlas's top-left
    int width = 0, height = 0;  // pixels
};

struct AtlasLayout {
    int width = 0, height = 0;     // atlas size in pixels, both powers of two
    std::vector<AtlasRect> rects;  // one per input size, in input order
};

class AtlasPacker {
public:
    struct Options {
        // Pixels kept free between any two rectangles; half of it (rounded down) also
        // separates a rectangle from the atlas edge, room for extruded edge pixels.
        int padding = 2;
        // Largest atlas side in pixels; what does not fit is an error.
        int maxSide = 8192;
    };

    // Returns nothing and sets `error` when a size is not positive or the sizes do not fit.
    static std::optional<AtlasLayout> Pack(const std::vector<AtlasSize>& sizes, const Options& options, std::string& error);
};

}  // namespace dw::tools
