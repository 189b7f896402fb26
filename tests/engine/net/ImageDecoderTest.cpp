// Pictures from outside are decoded only when a phone could hold them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/net/detail/ImageDecoder.h"

using dw::ImageDecoder;

namespace {

// A real PNG of the given size, encoded in memory.
std::vector<uint8_t> Png(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    // A memory stream can't grow, so the buffer is the size of the raw pixels plus room for the
    // PNG's own data.
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    // The 0 keeps the stream open, since its position is needed next to cut the buffer to what was
    // written.
    IMG_SavePNG_RW(s, rw, 0);
    out.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// The first bytes of a PNG that claims a size: enough for the size check, no pixels.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first: 8192 becomes 0, 0, 32, 0.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

TEST(ImageDecoder, PicturesBeyondWhatAPhoneHoldsAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;  // empty: decoded
    };
    // Two limits apply, each side and the pixel count. 4097 x 4096 is 16781312 pixels, 4096 over,
    // though both sides are allowed; 9000 x 1 has few pixels but too long a side. The refused
    // cases hold no pixel data, so getting the size message shows that the check comes before
    // decoding.
    const Case cases[] = {
        {"small", Png(3, 2), ""},
        {"a long strip", Png(8000, 2), ""},
        {"8192 x 8192", PngHeader(8192, 8192), "more than 16777216 pixels"},
        {"4097 x 4096", PngHeader(4097, 4096), "more than 16777216 pixels"},
        {"wider than any side", PngHeader(9000, 1), "outside 1..8192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto image = ImageDecoder::Decode(c.bytes, &error);
        if (!*c.error) {
            ASSERT_TRUE(image.has_value()) << error;
            EXPECT_EQ(image->rgba.size(), size_t(image->width) * size_t(image->height) * 4);
            // Png fills with 10, 20, 30, 255; checking bytes 0 and 2 would catch swapped red and
            // blue.
            EXPECT_EQ(image->rgba[0], 10);
            EXPECT_EQ(image->rgba[2], 30);
            EXPECT_EQ(image->rgba[3], 255);
        } else {
            EXPECT_FALSE(image.has_value());
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
