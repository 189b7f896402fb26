/*
 * Creates pictures from files, bundle bytes, raw pixels and surfaces, and manages how long their
 * decoded pixels stay in memory. A deferred texture reads only its size at first and keeps a
 * source; surface() decodes it on demand, and Native uploads the result once per render target.
 * Adopt and FreePixels keep the shared totals in step with the surfaces held. Starting a new use
 * period with BeginSceneUse, letting the scene touch its textures and then calling
 * ReleaseIdlePixels drops the pixels that were not asked for and can be read again.
 */
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/DecodedImage.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/RenderModule.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/render/detail/ScaledPictures.h"

namespace dw {
namespace fs = std::filesystem;

// One of file and bytes is filled; Decode uses the file when its name is not empty and the bytes
// otherwise.
struct Texture::Source {
    std::string file;            // a picture file, or
    std::vector<uint8_t> bytes;  // its encoded bytes (a bundle entry)
    std::string where;           // names it in log lines
};

namespace {
// Pictures beyond this are refused: a broken or hostile file must not eat the memory.
constexpr int kMaxSide = 16384;
// Enough of a file to find its size: the PNG header, or a JPEG's frame header past its metadata.
constexpr size_t kSniffBytes = 64 * 1024;

// Totals over the textures that hold a surface now. The set keeps raw pointers, which stay valid
// because FreePixels, also run by the destructor, takes the texture out.
struct Pixels {
    size_t bytes = 0;
    size_t count = 0;
    // Number of the current use period; surface() stamps it on a texture.
    uint32_t use = 1;
    std::unordered_set<const Texture*> rereadable;  // decoded and able to read their pixels again
};
// Never destroyed: textures freed during static destruction still give their pixels back.
Pixels& P() {
    static auto* p = new Pixels();
    return *p;
}

uint32_t Big16(const uint8_t* d) { return uint32_t(d[0]) << 8 | d[1]; }
uint32_t Big32(const uint8_t* d) { return uint32_t(d[0]) << 24 | uint32_t(d[1]) << 16 | uint32_t(d[2]) << 8 | d[3]; }

// The size a PNG or JPEG says it has, from its first bytes; false when they are neither or it is out of range.
bool EncodedSize(const uint8_t* d, size_t n, int* w, int* h) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint32_t pw = 0, ph = 0;
    // 24 bytes cover the 8-byte signature, the chunk's length and type, and the two 4-byte sizes
    // read at 16 and 20.
    if (n >= 24 && std::memcmp(d, kPng, 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0) {
        pw = Big32(d + 16);
        ph = Big32(d + 20);
    } else if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
        // Marker segments up to the first start-of-frame, which holds the size.
        size_t i = 2;
        for (;;) {
            // The furthest byte read below is i + 8. A frame header beyond the bytes at hand
            // returns false, and the callers then decode the picture at once.
            if (i + 9 >= n || d[i] != 0xFF) return false;
            const uint8_t m = d[i + 1];
            // A marker may be preceded by any number of 0xFF fill bytes.
            if (m == 0xFF) {
                ++i;
                continue;
            }
            // These markers stand alone, with no length field to skip by.
            if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
                i += 2;
                continue;
            }
            // C4, C8 and CC lie in the same range but are not frame headers.
            if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
                // After the two marker bytes come a 2-byte length and a 1-byte precision, then the
                // height before the width.
                ph = Big16(d + i + 5);
                pw = Big16(d + i + 7);
                break;
            }
            const uint32_t len = Big16(d + i + 2);
            if (len < 2) return false;
            // The length counts its own two bytes but not the marker: at i = 2 with a length of
            // 16, the next marker is at 20.
            i += 2 + len;
        }
    } else {
        return false;
    }
    if (pw == 0 || ph == 0 || pw > uint32_t(kMaxSide) || ph > uint32_t(kMaxSide)) return false;
    *w = int(pw);
    *h = int(ph);
    return true;
}

// PNGs decode as R, G, B(, A) bytes. SDL's general conversion costs a tenth of the
// start-up for the splash alone; these two cover every picture the game ships.
SDL_Surface* FastToARGB(SDL_Surface* surface) {
    const int w = surface->w, h = surface->h;
    const uint32_t from = surface->format->format;
    // A null result leaves the surface untouched and still owned by the caller, which then takes
    // the general conversion.
    if (SDL_MUSTLOCK(surface)) return nullptr;
    // A PREALLOC surface does not own its pixels, so they cannot be handed over to a new one.
    if (from == SDL_PIXELFORMAT_ABGR8888 && !(surface->flags & SDL_PREALLOC)) {
        // Red and blue swap places in the same memory, which the new surface then owns: no second copy.
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, w, h, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!argb) return nullptr;
        auto* px = static_cast<uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(px + size_t(y) * size_t(surface->pitch));
            for (int x = 0; x < w; ++x) {
                const uint32_t v = row[x];
                // Alpha and green stay in place: 0x80112233 becomes 0x80332211.
                row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
            }
        }
        // Ownership moves with the flag: without PREALLOC the new surface frees the pixels, and
        // with it the old one leaves them alone. SIMD_ALIGNED must go along, because SDL frees
        // aligned memory in a different way.
        argb->flags = (argb->flags & ~uint32_t(SDL_PREALLOC)) | (surface->flags & SDL_SIMD_ALIGNED);
        surface->flags |= SDL_PREALLOC;
        SDL_FreeSurface(surface);
        return argb;
    }
    if (from == SDL_PIXELFORMAT_RGB24) {
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!argb) return nullptr;
        const auto* src = static_cast<const uint8_t*>(surface->pixels);
        auto* dst = static_cast<uint8_t*>(argb->pixels);
        for (int y = 0; y < h; ++y) {
            const uint8_t* in = src + size_t(y) * size_t(surface->pitch);
            auto* out = reinterpret_cast<uint32_t*>(dst + size_t(y) * size_t(argb->pitch));
            // RGB24 has no alpha, so it is filled in as fully opaque.
            for (int x = 0; x < w; ++x, in += 3) out[x] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        }
        SDL_FreeSurface(surface);
        return argb;
    }
    return nullptr;
}

// 32-bit ARGB, the format drawing expects; null (logged) when SDL cannot convert it.
SDL_Surface* ToARGB(SDL_Surface* surface) {
    // Takes over the surface passed in: it is returned, reused or freed, so callers must go on
    // with the result alone.
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    if (SDL_Surface* fast = FastToARGB(surface)) return fast;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) Log::Error(std::string("texture: cannot convert a picture: ") + SDL_GetError());
    return converted;
}

// The text of a "<name>.sprite.json" sidecar: {"pivot": [px, py]}, both 0..1. `where` names it in the warning.
Vector2 PivotFromSidecar(const std::string& text, const std::string& where) {
    // Exceptions are off, so malformed text gives a value that is not an object and ends in the
    // warning below.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("pivot") && doc["pivot"].is_array() && doc["pivot"].size() == 2 &&
        doc["pivot"][0].is_number() && doc["pivot"][1].is_number()) {
        const float px = doc["pivot"][0].get<float>(), py = doc["pivot"][1].get<float>();
        if (px >= 0 && px <= 1 && py >= 0 && py <= 1) return {px, py};
    }
    Log::Warning(where + ": expected {\"pivot\": [px, py]} with px, py in 0..1; using the centre");
    return {0.5f, 0.5f};
}

// "<name>.sprite.json" beside the picture.
Vector2 ReadPivotSidecar(const std::string& file) {
    fs::path sidecar(file);
    // Replaces the picture's own extension: "tree.png" looks for "tree.sprite.json".
    sidecar.replace_extension(".sprite.json");
    std::error_code ec;
    // Having no sidecar is normal and gives the centre without a warning.
    if (!fs::is_regular_file(sidecar, ec)) return {0.5f, 0.5f};
    std::ifstream in(sidecar, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return PivotFromSidecar(ss.str(), sidecar.string());
}

// A picture packed in a bundle, its sidecar's text beside it.
std::shared_ptr<Asset> LoadPictureBytes(const std::vector<uint8_t>& bytes, const std::string& name, const std::string& meta) {
    auto t = Texture::FromEncodedDeferred(bytes, name + " from its bundle");
    if (!t) return nullptr;
    t->name = fs::u8path(name).filename().string();
    t->path = name;
    // Without sidecar text the texture keeps its default pivot.
    if (!meta.empty()) t->pivot = PivotFromSidecar(meta, name + ".sprite.json");
    return t;
}

// The pivot is set before the texture is handed out because fullSprite copies it when it makes the
// sprite.
std::shared_ptr<Asset> LoadPicture(const std::string& file, const std::string&) {
    auto t = Texture::LoadFileDeferred(file);
    if (!t) return nullptr;
    t->pivot = ReadPivotSidecar(file);
    return t;
}

}  // namespace

void RenderModule::RegisterPictureLoaders() {
    Resources::RegisterFileLoader(".png", LoadPicture);
    Resources::RegisterFileLoader(".jpg", LoadPicture);
    Resources::RegisterBytesLoader("texture", LoadPictureBytes);
}

Texture::~Texture() { FreePixels(); }

// Takes ownership of the surface. source_ must already be set, since it decides whether
// ReleaseIdlePixels may later consider this texture.
void Texture::Adopt(SDL_Surface* surface) const {
    surface_ = surface;
    Pixels& p = P();
    p.bytes += size_t(surface->pitch) * size_t(surface->h);
    ++p.count;
    if (source_) p.rereadable.insert(this);
}

// Drops what was derived from the pixels before the pixels themselves. It can run again with
// nothing held, and the totals then stay as they are.
void Texture::FreePixels() const {
    if (scaledCopies_) ScaledPictures::Forget(this);
    scaledCopies_ = false;
    for (auto& [id, tex] : natives_)
        if (RenderTarget::IsLive(id)) SDL_DestroyTexture(tex);
    natives_.clear();
    // Gives a target whose upload failed another try once the pixels are back.
    failedTarget_ = 0;
    if (!surface_) return;
    Pixels& p = P();
    p.bytes -= size_t(surface_->pitch) * size_t(surface_->h);
    --p.count;
    p.rereadable.erase(this);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool Texture::Decode() const {
    if (surface_) return true;
    if (!source_ || decodeFailed_) return false;
    SDL_Surface* s = nullptr;
    if (!source_->file.empty()) {
        s = IMG_Load(source_->file.c_str());
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(source_->bytes.data(), int(source_->bytes.size()))) {
        // The 1 makes SDL_image close the stream, also on failure.
        s = IMG_Load_RW(rw, 1);
    }
    // Set before the checks so that each failing return leaves it set; a broken picture is then
    // tried and logged once, not on each draw. Success clears it below.
    decodeFailed_ = true;
    if (!s) {
        Log::Error("texture: cannot read " + source_->where + ": " + IMG_GetError());
        return false;
    }
    // The size from the header has been given out since loading, and sprite rectangles may rest on
    // it, so a picture of another size is refused.
    if (s->w != width_ || s->h != height_) {
        Log::Error("texture: " + source_->where + " says it is " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " but decodes to " + std::to_string(s->w) + "x" + std::to_string(s->h) + "; not drawn");
        SDL_FreeSurface(s);
        return false;
    }
    s = ToARGB(s);
    if (!s) return false;
    decodeFailed_ = false;
    Adopt(s);
    return true;
}

// Marks the texture as used in the current period, then decodes if needed. The result can be null,
// and the pointer lasts only until the pixels are freed.
SDL_Surface* Texture::surface() const {
    usedIn_ = P().use;
    if (!surface_ && source_) Decode();
    return surface_;
}

// Refuses without a source, as those pixels could not be brought back.
bool Texture::ReleasePixels() {
    if (!source_) return false;
    FreePixels();
    return true;
}

size_t Texture::PixelBytes() { return P().bytes; }
size_t Texture::DecodedCount() { return P().count; }
void Texture::BeginSceneUse() { ++P().use; }

size_t Texture::ReleaseIdlePixels() {
    Pixels& p = P();
    // Collected first because FreePixels erases from the set, which would invalidate the iterator
    // of the loop above.
    std::vector<const Texture*> idle;
    // A texture stamped 4 is idle once the period is 5, unless surface() has been called on it
    // since.
    for (const Texture* t : p.rereadable)
        if (t->usedIn_ != p.use) idle.push_back(t);
    const size_t before = p.bytes;
    for (const Texture* t : idle) t->FreePixels();
    return before - p.bytes;
}

// Owns the surface from the call on, and frees it when it is refused. The texture gets no source,
// so its pixels stay until it is destroyed.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxSide || surface->h > kMaxSide) {
        Log::Error("texture: refusing a " + std::to_string(surface->w) + "x" + std::to_string(surface->h) + " picture");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    surface = ToARGB(surface);
    if (!surface) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = surface->w;
    t->height_ = surface->h;
    t->Adopt(surface);
    return t;
}

std::shared_ptr<Texture> Texture::LoadFileDeferred(const std::string& file) {
    std::vector<uint8_t> head(kSniffBytes);
    {
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
        // A file shorter than the buffer sets the stream's fail state, and gcount gives the real
        // length. A file that cannot be opened leaves zero bytes, so LoadFile below reports it.
        head.resize(in ? head.size() : size_t(std::max<std::streamsize>(0, in.gcount())));
    }
    int w = 0, h = 0;
    // Not a size we can read ahead: decoded now, as before, which also reports a broken file.
    if (!EncodedSize(head.data(), head.size(), &w, &h)) return LoadFile(file);
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->source_ = std::make_shared<const Source>(Source{file, {}, file});
    t->name = fs::path(file).stem().string();
    return t;
}

std::shared_ptr<Texture> Texture::FromEncodedDeferred(std::vector<uint8_t> bytes, const std::string& where) {
    int w = 0, h = 0;
    if (!EncodedSize(bytes.data(), bytes.size(), &w, &h)) {
        // The stream reads the vector without copying it, which works because decoding finishes
        // before the vector goes away.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surface) {
            Log::Error("texture: cannot read " + where + ": " + IMG_GetError());
            return nullptr;
        }
        return FromSurface(surface);
    }
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    // The encoded bytes move into the source and stay in memory, so the pixels can be decoded
    // again after a release.
    t->source_ = std::make_shared<const Source>(Source{{}, std::move(bytes), where});
    return t;
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("texture: bad picture size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // RGBA32 names the byte order R, G, B, A on either endianness, which matches the input.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("texture: out of memory for a picture: ") + SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch, rgba + size_t(y) * width * 4, size_t(width) * 4);
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::FromImage(const DecodedImage& image) {
    // FromRGBA gets a bare pointer and cannot check its length, so a buffer that does not match
    // the size is stopped here.
    if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        Log::Error("texture: a decoded picture has the wrong number of bytes");
        return nullptr;
    }
    return FromRGBA(image.width, image.height, image.rgba.data());
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        Log::Error("texture: cannot read " + file + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(s);
    if (t) t->name = fs::path(file).stem().string();
    return t;
}

std::shared_ptr<Texture> Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        const uint8_t px[4] = {255, 255, 255, 255};
        auto t = FromRGBA(1, 1, px);
        if (t) t->name = "white";
        return t;
    }();
    return white;
}

int Texture::width() const { return width_; }
int Texture::height() const { return height_; }

Color32 Texture::GetPixel(int x, int y) const {
    // Outside the picture, or when it cannot be decoded, the answer is transparent black. The
    // first call may decode the whole picture.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !surface()) return {0, 0, 0, 0};
    const uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch + size_t(x) * 4);
    Color32 c;
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

SDL_Texture* Texture::Native(SDL_Renderer* renderer, int targetId) const {
    // Asking for the surface even when an upload exists marks the texture as used, so a picture
    // being drawn does not count as idle.
    if (!renderer || !surface()) return nullptr;
    for (size_t i = 0; i < natives_.size();) {
        if (natives_[i].first == targetId) return natives_[i].second;
        // Textures of a target that is gone were freed with it.
        if (!RenderTarget::IsLive(natives_[i].first)) {
            // The last entry takes the freed slot, so i stays put to check that one too.
            natives_[i] = natives_.back();
            natives_.pop_back();
        } else {
            ++i;
        }
    }
    // Keeps a failed upload from being retried and logged on each call for the same target.
    if (failedTarget_ == targetId) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!tex) {
        failedTarget_ = targetId;
        Log::Error("texture: cannot upload '" + name + "' (" + std::to_string(width()) + "x" + std::to_string(height()) +
                   "): " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    natives_.emplace_back(targetId, tex);
    return tex;
}

// Scans the pixels once and keeps the answer, also after they are released. A negative opaque_
// means not yet known.
bool Texture::opaque() const {
    if (opaque_ < 0) {
        // Set first, so a picture that cannot be decoded counts as not opaque.
        opaque_ = 0;
        if (surface()) {
            bool all = true;
            const auto* px = static_cast<const uint8_t*>(surface_->pixels);
            for (int y = 0; y < surface_->h && all; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(px + size_t(y) * size_t(surface_->pitch));
                for (int x = 0; x < surface_->w; ++x)
                    if ((row[x] >> 24) != 0xFF) {
                        all = false;
                        break;
                    }
            }
            opaque_ = all ? 1 : 0;
        }
    }
    return opaque_ == 1;
}

// The sprite holds its texture strongly and the texture holds the sprite weakly, which avoids a
// cycle that would keep both alive. While someone holds the sprite, callers share it; afterwards a
// new one is made. Pivot and name are copied at that moment, so later changes do not reach a live
// sprite. The texture must be owned by a shared_ptr.
std::shared_ptr<Sprite> Texture::fullSprite() {
    if (auto s = fullSprite_.lock()) return s;
    auto self = std::static_pointer_cast<Texture>(shared_from_this());
    auto s = Sprite::Create(self, Rect{0, 0, float(width()), float(height())}, pivot, GameSettings::PixelsPerUnit(), name);
    if (s) s->path = path;
    fullSprite_ = s;
    return s;
}

// Lets one loaded picture answer for a Sprite as well; any other kind gets null.
std::shared_ptr<Asset> Texture::AsKind(std::type_index kind) {
    if (kind == std::type_index(typeid(Sprite))) return fullSprite();
    return nullptr;
}

}  // namespace dw
