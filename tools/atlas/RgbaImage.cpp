/*
 * Keeps a picture as tightly packed rows of four bytes per pixel, in the order R, G, B, A with
 * colour not premultiplied, and does the loading, saving and pixel work on it. Load decodes a file
 * through SDL_image and passes the surface to FromSurface, which converts and copies it. Save runs
 * the other way: EncodePng lets SDL_image write into a MemoryStream, and the finished bytes go to
 * WriteOutputFile. The drawing methods clip to the picture, whereas At and Set expect coordinates
 * inside it.
 */
#include "tools/atlas/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "tools/OutputFile.h"

namespace dw::tools {
namespace {

// Lets SurfacePtr free the surface on every return path, including the early error ones.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// For each output index, the source indices it covers and how much of each.
std::vector<std::vector<std::pair<int, double>>> AreaWeights(int source, int target) {
    // Shrinking 3 to 2 has scale 1.5: output 0 takes source 0 with weight 1 and source 1 with 0.5;
    // output 1 takes source 1 with 0.5 and source 2 with 1. When enlarging, an output may cover
    // just part of one source pixel.
    std::vector<std::vector<std::pair<int, double>>> weights(static_cast<std::size_t>(target));
    const double scale = double(source) / double(target);
    for (int i = 0; i < target; ++i) {
        const double lo = i * scale, hi = (i + 1) * scale;
        const int first = int(std::floor(lo));
        // The cap matters when rounding puts `hi` slightly above the source size, which would
        // otherwise index one pixel too far.
        const int last = std::min(source - 1, int(std::ceil(hi)) - 1);
        for (int j = first; j <= last; ++j) {
            const double w = std::min(hi, double(j + 1)) - std::max(lo, double(j));
            if (w > 0) weights[std::size_t(i)].push_back({j, w});
        }
    }
    return weights;
}

// Clamping comes before the narrowing, so 260 becomes 255 instead of wrapping to 4.
std::uint8_t ToByte(double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// Sizes out of range are clamped, not reported, and a negative side gives an empty picture.
// pixels_ is sized from the clamped members, so width_ and height_ must be declared before it.
RgbaImage::RgbaImage(int width, int height, Rgba fill)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)),
      pixels_(std::size_t(width_) * std::size_t(height_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

std::optional<RgbaImage> RgbaImage::Load(const std::filesystem::path& path, std::string& error) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = "cannot read picture " + path.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    // FromSurface has the same limits, but testing here lets the message give the path and the
    // actual size.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        error = "picture " + path.string() + " is " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
                " pixels; sides must be 1.." + std::to_string(kMaxSide);
        return std::nullopt;
    }
    auto image = FromSurface(loaded.get(), error);
    if (!image) error = path.string() + ": " + error;
    return image;
}

std::optional<RgbaImage> RgbaImage::FromSurface(SDL_Surface* surface, std::string& error) {
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > kMaxSide || surface->h > kMaxSide) {
        error = "picture has no pixels or is too large";
        return std::nullopt;
    }
    // RGBA32 names the byte order in memory, R first on either endianness, so the rows can be
    // copied straight into pixels_.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = std::string("cannot convert picture to RGBA: ") + SDL_GetError();
        return std::nullopt;
    }
    RgbaImage image(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba.get()) != 0) {
        error = std::string("cannot read pixels: ") + SDL_GetError();
        return std::nullopt;
    }
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // The surface's pitch may be larger than this because SDL can pad rows, hence the copy row by
    // row.
    const std::size_t rowBytes = std::size_t(image.width_) * 4;
    for (int y = 0; y < image.height_; ++y)
        std::memcpy(image.pixels_.data() + rowBytes * std::size_t(y), src + std::size_t(y) * std::size_t(rgba->pitch), rowBytes);
    SDL_UnlockSurface(rgba.get());
    return image;
}

namespace {

// An SDL stream that grows a byte vector, so SDL_image's PNG writer can fill
// memory instead of a file.
struct MemoryStream {
    std::vector<std::uint8_t> bytes;
    // Read and write position in bytes; a seek may put it past the end of `bytes`.
    std::size_t at = 0;
};

// data1 is set in EncodePng and points at its local stream, which must outlive the SDL_RWops.
MemoryStream& StreamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

Sint64 StreamSize(SDL_RWops* rw) { return Sint64(StreamOf(rw).bytes.size()); }

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& s = StreamOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s.at) : Sint64(s.bytes.size());
    // SDL_SetError returns -1, which is also what a failed seek must return; the position stays as
    // it was.
    if (base + offset < 0) return SDL_SetError("seek before the start of a memory stream");
    s.at = std::size_t(base + offset);
    return Sint64(s.at);
}

std::size_t StreamRead(SDL_RWops* rw, void* out, std::size_t size, std::size_t count) {
    MemoryStream& s = StreamOf(rw);
    if (size == 0 || s.at >= s.bytes.size()) return 0;
    // Counts whole items only: with 10 bytes left and size 4 it reads 2 items and leaves 2 bytes.
    // The test above rules out a division by zero and an underflow of the subtraction.
    const std::size_t n = std::min(count, (s.bytes.size() - s.at) / size);
    std::memcpy(out, s.bytes.data() + s.at, n * size);
    s.at += n * size;
    return n;
}

std::size_t StreamWrite(SDL_RWops* rw, const void* in, std::size_t size, std::size_t count) {
    MemoryStream& s = StreamOf(rw);
    const std::size_t n = size * count;
    // Grows only when the write passes the end, so going back to overwrite 4 bytes at the start of
    // 100 keeps the other 96. A gap left by a seek is filled with zeros.
    if (s.bytes.size() < s.at + n) s.bytes.resize(s.at + n);
    std::memcpy(s.bytes.data() + s.at, in, n);
    s.at += n;
    return count;
}

// Frees the SDL handle alone; the bytes stay with EncodePng, which still needs them after the
// close.
int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> RgbaImage::EncodePng(std::string& error) const {
    if (Empty()) {
        error = "cannot save an empty picture";
        return std::nullopt;
    }
    // SDL only reads from the buffer while saving; the const_cast does not let it write.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_, height_, 32,
                                                          width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot wrap picture: ") + SDL_GetError();
        return std::nullopt;
    }
    MemoryStream stream;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("cannot encode picture: ") + SDL_GetError();
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    // The final 1 makes SDL_image close `rw`, which ends in StreamClose and frees it, so `rw` must
    // not be used or freed after this call.
    const int result = IMG_SavePNG_RW(surface.get(), rw, 1);
    if (result != 0) {
        error = std::string("cannot encode picture: ") + IMG_GetError();
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return, so without std::move the bytes would
    // be copied.
    return std::move(stream.bytes);
}

bool RgbaImage::Save(const std::filesystem::path& path, std::string& error) const {
    // Encoding finishes before the file is touched, so a picture that cannot be encoded leaves an
    // existing file as it was.
    auto png = EncodePng(error);
    if (!png) {
        error += " as " + path.string();
        return false;
    }
    return WriteOutputFile(path, *png, error);
}

Rgba RgbaImage::At(int x, int y) const {
    const std::size_t o = Offset(x, y);
    return {pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]};
}

void RgbaImage::Set(int x, int y, Rgba colour) {
    const std::size_t o = Offset(x, y);
    pixels_[o] = colour.r;
    pixels_[o + 1] = colour.g;
    pixels_[o + 2] = colour.b;
    pixels_[o + 3] = colour.a;
}

void RgbaImage::Fill(int x, int y, int width, int height, Rgba colour) {
    // The rectangle is cut to the picture: x -2 with width 5 fills columns 0 to 2, and one wholly
    // outside fills nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) Set(px, py, colour);
}

void RgbaImage::Copy(const RgbaImage& source, int x, int y) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + source.width_, width_), y1 = std::min(y + source.height_, height_);
    // Without this, a negative width would turn into a huge byte count. Rows need no such test
    // because the loop simply does not run.
    if (x0 >= x1) return;
    // Clipping on the left skips source columns: at x -3 the copy starts at target column 0 and
    // source column 3.
    const std::size_t bytes = std::size_t(x1 - x0) * 4;
    for (int py = y0; py < y1; ++py)
        std::memcpy(pixels_.data() + Offset(x0, py), source.pixels_.data() + source.Offset(x0 - x, py - y), bytes);
}

void RgbaImage::Blend(const RgbaImage& source, int x, int y) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + source.width_, width_), y1 = std::min(y + source.height_, height_);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const Rgba s = source.At(px - x, py - y);
            // Nothing to draw here, and skipping it also keeps `oa` above zero for the division
            // below.
            if (s.a == 0) continue;
            const Rgba d = At(px, py);
            const double sa = s.a / 255.0, da = d.a / 255.0;
            const double oa = sa + da * (1 - sa);
            // Colours are weighted by their alpha and divided by the resulting one, as they are
            // stored unpremultiplied. Red 255 at alpha 128 over red 0 at alpha 128 gives red 170
            // at alpha 192.
            auto mix = [&](std::uint8_t sc, std::uint8_t dc) { return ToByte((sc * sa + dc * da * (1 - sa)) / oa); };
            Set(px, py, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), ToByte(oa * 255)});
        }
    }
}

RgbaImage RgbaImage::Crop(int x, int y, int width, int height) const {
    RgbaImage out(width, height);
    // Copying at the negated corner brings (x, y) to (0, 0). Parts of the crop outside this
    // picture keep the constructor's default fill.
    out.Copy(*this, -x, -y);
    return out;
}

RgbaImage RgbaImage::Resized(int width, int height) const {
    RgbaImage out(width, height);
    if (out.Empty() || Empty()) return out;
    // Uses the sides of `out`, not the arguments, because the constructor may have clamped them.
    const auto wx = AreaWeights(width_, out.width_);
    const auto wy = AreaWeights(height_, out.height_);
    // Premultiplied so that transparent pixels (often black) do not bleed into edges.
    std::vector<double> rows(std::size_t(height_) * std::size_t(out.width_) * 4, 0.0);
    // First pass: squeezes or stretches the rows horizontally into `rows`, which has the old
    // height and the new width. Doubles carry the values on, so rounding to bytes happens once, at
    // the end.
    for (int y = 0; y < height_; ++y) {
        for (int ox = 0; ox < out.width_; ++ox) {
            double acc[4] = {0, 0, 0, 0}, total = 0;
            for (const auto& [sx, w] : wx[std::size_t(ox)]) {
                const Rgba p = At(sx, y);
                const double a = p.a / 255.0;
                acc[0] += p.r * a * w;
                acc[1] += p.g * a * w;
                acc[2] += p.b * a * w;
                acc[3] += a * w;
                total += w;
            }
            double* dst = &rows[(std::size_t(y) * std::size_t(out.width_) + std::size_t(ox)) * 4];
            // Dividing by the summed weights makes this an average, whether the output pixel
            // covers several source pixels or a fraction of one.
            for (int c = 0; c < 4; ++c) dst[c] = total > 0 ? acc[c] / total : 0;
        }
    }
    for (int oy = 0; oy < out.height_; ++oy) {
        for (int ox = 0; ox < out.width_; ++ox) {
            double acc[4] = {0, 0, 0, 0}, total = 0;
            for (const auto& [sy, w] : wy[std::size_t(oy)]) {
                const double* src = &rows[(std::size_t(sy) * std::size_t(out.width_) + std::size_t(ox)) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += src[c] * w;
                total += w;
            }
            const double a = total > 0 ? acc[3] / total : 0;
            // A fully transparent result has no colour to recover and would divide by zero, so the
            // pixel keeps the fill it was constructed with.
            if (a <= 0) continue;
            // Dividing by `a` undoes the premultiplication. Opaque red averaged with transparent
            // black has a = 0.5 and premultiplied red 127.5, so it comes out as red 255 at alpha
            // 128, not as a darker red.
            out.Set(ox, oy, {ToByte(acc[0] / total / a), ToByte(acc[1] / total / a), ToByte(acc[2] / total / a), ToByte(a * 255)});
        }
    }
    return out;
}

}  // namespace dw::tools
