#pragma once
// A picture in memory. It keeps its pixels (an SDL surface) and uploads them
// lazily to each render target that draws it: the window and the screenshot
// renderers each get their own copy. PNG and JPG files in the resource store
// load as textures; a texture asked for as a Sprite answers with its
// whole-picture sprite.
//
// A picture from a file or a bundle entry reads only its size when loaded and
// decodes its pixels when first drawn: a headless run never decodes art, and
// the first frame waits only for what it shows. Such a picture can also let
// its pixels go (after a scene switch, when the new scene has not drawn it)
// and reads them again, the same, when next drawn. Pixels never feed back into
// what the game does, so when they are decoded changes no trace.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace dw {

struct DecodedImage;
class Sprite;

class Texture : public Asset {
public:
    ~Texture() override;

    // Copies width x height RGBA pixels (4 bytes each, rows top to bottom). nullptr for bad sizes.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgba);
    static std::shared_ptr<Texture> FromImage(const DecodedImage& image);
    // Takes ownership of `surface` (converted to 32-bit ARGB when it is not). nullptr for null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A PNG or JPG file; nullptr with a log line naming the file when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::string& file);
    // One opaque white pixel, shared (fades and tinted rectangles stretch it).
    static std::shared_ptr<Texture> White();

    // Reads the picture's size now and its pixels when first used. Null for a file that is not a PNG or JPG.
    static std::shared_ptr<Texture> LoadFileDeferred(const std::string& file);
    // The same for the encoded bytes of a PNG or JPG (a bundle entry); `where` names it in log lines.
    static std::shared_ptr<Texture> FromEncodedDeferred(std::vector<uint8_t> bytes, const std::string& where);

    int width() const;   // pixels
    int height() const;  // pixels
    // The pixels, decoded on first use for a deferred picture; null when they cannot be read.
    SDL_Surface* surface() const;
    // The pixel at (x, y) from the top-left; transparent black outside the picture.
    Color32 GetPixel(int x, int y) const;

    // The picture uploaded to `renderer` (target `targetId`), made on first use; nullptr on failure.
    SDL_Texture* Native(SDL_Renderer* renderer, int targetId) const;
    // Every pixel has full alpha (looked at once).
    bool opaque() const;
    // Engine: a scaled copy of this picture was made (ScaledPictures), to be let go with it.
    void NoteScaledCopy() const { scaledCopies_ = true; }

    // The pixels are in memory now.
    bool decoded() const { return surface_ != nullptr; }
    // It can read its pixels again from where it came from (a file or encoded bytes).
    bool rereadable() const { return source_ != nullptr; }
    // Frees the pixels and their uploads of a rereadable picture (they come back on next use); false otherwise.
    bool ReleasePixels();

    // Bytes of decoded pixels held by all live textures, and how many hold some: for tests and benchmarks.
    static size_t PixelBytes();
    static size_t DecodedCount();
    // A scene switch: what is used from now on counts as used by the new scene.
    static void BeginSceneUse();
    // Frees the pixels of rereadable pictures not used since the last BeginSceneUse; returns the bytes freed.
    static size_t ReleaseIdlePixels();

    // Pivot of the whole-picture sprite, 0..1 from the bottom-left (from "<name>.sprite.json").
    Vector2 pivot{0.5f, 0.5f};
    // The whole picture as a sprite at the project's pixels per unit, named after the texture.
    std::shared_ptr<Sprite> fullSprite();
    std::shared_ptr<Asset> AsKind(std::type_index kind) override;

private:
    struct Source;
    Texture() = default;
    void Adopt(SDL_Surface* surface) const;
    void FreePixels() const;
    bool Decode() const;
    mutable SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::shared_ptr<const Source> source_;  // where a deferred picture's pixels are read from
    mutable bool decodeFailed_ = false;     // reported once, not retried every frame
    mutable uint32_t usedIn_ = 0;           // the scene use it was last drawn in
    mutable std::vector<std::pair<int, SDL_Texture*>> natives_;
    mutable int failedTarget_ = 0;  // the target an upload last failed for: not retried every frame
    mutable int8_t opaque_ = -1;    // unknown until asked
    mutable bool scaledCopies_ = false;
    std::weak_ptr<Sprite> fullSprite_;
};

}  // namespace dw
