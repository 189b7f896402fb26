/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels. The size is first read from the header
 * alone, so a picture with excessive dimensions is refused before SDL_image allocates anything for
 * it. After decoding, the surface must have the size the header gave, and its pixels are then
 * converted to RGBA32. Each refusal returns nullopt and, if the caller passed an error string,
 * says why.
 */
#include "engine/net/detail/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace dw {
namespace {
enum class Format { Unknown, Png, Jpeg };

struct Header {
    Format format = Format::Unknown;
    long width = 0, height = 0;
};

// Both formats store sizes with the high byte first, so bytes 00 00 02 80 give 640 whatever the
// byte order of the machine.
uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t BigEndian16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// Reads the picture's size from its header without decoding any pixels.
Header Probe(std::span<const uint8_t> b) {
    Header h;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the 8-byte signature, the chunk length, the name IHDR at 12, the width at
    // 16 and the height at 20. IHDR must be the first chunk, so no search is needed.
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        h.format = Format::Png;
        h.width = BigEndian32(&b[16]);
        h.height = BigEndian32(&b[20]);
        return h;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        // Walk the marker segments up to the first start-of-frame, which holds the size.
        size_t i = 2;
        // Each pass handles one segment. For FF E0 00 10 at offset 2, the marker is read at 3, the
        // length 16 at 4, and the next segment starts at 20, because the length counts its own two
        // bytes.
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF) return h;
            while (i < b.size() && b[i] == 0xFF) ++i;
            if (i >= b.size()) return h;
            const uint8_t marker = b[i++];
            // These markers stand alone with no length field, so reading one would misplace the
            // walk.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
            // End of image or start of scan before any frame header means the size can't be found,
            // so the format stays Unknown.
            if (marker == 0xD9 || marker == 0xDA || i + 2 > b.size()) return h;
            const size_t length = BigEndian16(&b[i]);
            // C4, C8 and CC lie inside the start-of-frame range but don't begin a frame: C4 and CC
            // hold coding tables and C8 is reserved.
            const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame) {
                // The size fields end 7 bytes into the segment: length 2, precision 1, height 2,
                // width 2.
                if (length < 7 || i + 7 > b.size()) return h;
                h.format = Format::Jpeg;
                h.height = BigEndian16(&b[i + 3]);
                h.width = BigEndian16(&b[i + 5]);
                return h;
            }
            // A length below 2 can't cover its own field, and a length of 0 would keep the walk
            // from advancing past it.
            if (length < 2) return h;
            i += length;
        }
    }
    return h;
}

std::optional<DecodedImage> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
}  // namespace

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const uint8_t> bytes, std::string* error) {
    const Header header = Probe(bytes);
    if (header.format == Format::Unknown) return Refuse(error, "not a PNG or JPEG picture");
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxSide || header.height > kMaxSide)
        return Refuse(error, "picture size " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                                 " is outside 1.." + std::to_string(kMaxSide) + " pixels");
    // Both sides are already within kMaxSide here, which keeps the product small.
    if (header.width * header.height > kMaxPixels)
        return Refuse(error, "picture size " + std::to_string(header.width) + "x" + std::to_string(header.height) + " has more than " +
                                 std::to_string(kMaxPixels) + " pixels (4096x4096)");

    // SDL takes the length as an int, so the cast below needs this bound.
    if (bytes.size() > size_t(INT32_MAX)) return Refuse(error, "picture file too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return Refuse(error, std::string("cannot read picture bytes: ") + SDL_GetError());
    // The 1 makes SDL_image close rw, on failure too, so it must not be closed here.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, header.format == Format::Png ? "PNG" : "JPG");
    if (!loaded) return Refuse(error, std::string("cannot decode picture: ") + IMG_GetError());
    // The limits were checked against the header only; this makes them hold for the decoded
    // surface as well.
    if (loaded->w != header.width || loaded->h != header.height) {
        SDL_FreeSurface(loaded);
        return Refuse(error, "picture header and pixel data disagree about its size");
    }

    // Converted straight into the result: two copies of the pixels at most, never three.
    DecodedImage image;
    image.width = loaded->w;
    image.height = loaded->h;
    const int rowBytes = loaded->w * 4;
    image.rgba.resize(size_t(rowBytes) * size_t(loaded->h));
    if (SDL_MUSTLOCK(loaded)) SDL_LockSurface(loaded);
    const bool converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                             SDL_PIXELFORMAT_RGBA32, image.rgba.data(), rowBytes) == 0;
    if (SDL_MUSTLOCK(loaded)) SDL_UnlockSurface(loaded);
    if (converted) {
        SDL_FreeSurface(loaded);
        return image;
    }
    // Palette pictures need their palette: through a converted surface instead.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Refuse(error, std::string("cannot convert picture to RGBA: ") + SDL_GetError());
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the result
    // has no padding between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[size_t(y) * size_t(rowBytes)], src + size_t(y) * size_t(rgba->pitch), size_t(rowBytes));
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace dw
