#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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

namespace {
// Pictures beyond this are refused: a broken or hostile file must not eat the memory.
constexpr int kMaxSide = 16384;

// The text of a "<name>.sprite.json" sidecar: {"pivot": [px, py]}, both 0..1. `where` names it in the warning.
Vector2 PivotFromSidecar(const std::string& text, const std::string& where) {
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
    sidecar.replace_extension(".sprite.json");
    std::error_code ec;
    if (!fs::is_regular_file(sidecar, ec)) return {0.5f, 0.5f};
    std::ifstream in(sidecar, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return PivotFromSidecar(ss.str(), sidecar.string());
}

// A picture packed in a bundle, its sidecar's text beside it.
std::shared_ptr<Asset> LoadPictureBytes(const std::vector<uint8_t>& bytes, const std::string& name, const std::string& meta) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        Log::Error("texture: cannot read " + name + " from its bundle: " + IMG_GetError());
        return nullptr;
    }
    auto t = Texture::FromSurface(surface);
    if (!t) return nullptr;
    t->name = fs::u8path(name).filename().string();
    t->path = name;
    if (!meta.empty()) t->pivot = PivotFromSidecar(meta, name + ".sprite.json");
    return t;
}

std::shared_ptr<Asset> LoadPicture(const std::string& file, const std::string&) {
    auto t = Texture::LoadFile(file);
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

Texture::~Texture() {
    if (scaledCopies_) ScaledPictures::Forget(this);
    for (auto& [id, tex] : natives_)
        if (RenderTarget::IsLive(id)) SDL_DestroyTexture(tex);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxSide || surface->h > kMaxSide) {
        Log::Error("texture: refusing a " + std::to_string(surface->w) + "x" + std::to_string(surface->h) + " picture");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Error(std::string("texture: cannot convert a picture: ") + SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = surface;
    return t;
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("texture: bad picture size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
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

int Texture::width() const { return surface_ ? surface_->w : 0; }
int Texture::height() const { return surface_ ? surface_->h : 0; }

Color32 Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch + size_t(x) * 4);
    Color32 c;
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

SDL_Texture* Texture::Native(SDL_Renderer* renderer, int targetId) const {
    if (!surface_ || !renderer) return nullptr;
    for (size_t i = 0; i < natives_.size();) {
        if (natives_[i].first == targetId) return natives_[i].second;
        // Textures of a target that is gone were freed with it.
        if (!RenderTarget::IsLive(natives_[i].first)) {
            natives_[i] = natives_.back();
            natives_.pop_back();
        } else {
            ++i;
        }
    }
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

bool Texture::opaque() const {
    if (opaque_ < 0) {
        opaque_ = 0;
        if (surface_) {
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

std::shared_ptr<Sprite> Texture::fullSprite() {
    if (auto s = fullSprite_.lock()) return s;
    auto self = std::static_pointer_cast<Texture>(shared_from_this());
    auto s = Sprite::Create(self, Rect{0, 0, float(width()), float(height())}, pivot, GameSettings::PixelsPerUnit(), name);
    if (s) s->path = path;
    fullSprite_ = s;
    return s;
}

std::shared_ptr<Asset> Texture::AsKind(std::type_index kind) {
    if (kind == std::type_index(typeid(Sprite))) return fullSprite();
    return nullptr;
}

}  // namespace dw
