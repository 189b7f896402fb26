#pragma once
// A picture in memory. It keeps its pixels (an SDL surface) and uploads them
// lazily to each render target that draws it: the window and the screenshot
// renderers each get their own copy. PNG and JPG files in the resource store
// load as textures; a texture asked for as a Sprite answers with its
// whole-picture sprite.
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

    int width() const;   // pixels
    int height() const;  // pixels
    SDL_Surface* surface() const { return surface_; }
    // The pixel at (x, y) from the top-left; transparent black outside the picture.
    Color32 GetPixel(int x, int y) const;

    // The picture uploaded to `renderer` (target `targetId`), made on first use; nullptr on failure.
    SDL_Texture* Native(SDL_Renderer* renderer, int targetId) const;
    // Every pixel has full alpha (looked at once).
    bool opaque() const;
    // Engine: a scaled copy of this picture was made (ScaledPictures), to be let go with it.
    void NoteScaledCopy() const { scaledCopies_ = true; }

    // Pivot of the whole-picture sprite, 0..1 from the bottom-left (from "<name>.sprite.json").
    Vector2 pivot{0.5f, 0.5f};
    // The whole picture as a sprite at the project's pixels per unit, named after the texture.
    std::shared_ptr<Sprite> fullSprite();
    std::shared_ptr<Asset> AsKind(std::type_index kind) override;

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    mutable std::vector<std::pair<int, SDL_Texture*>> natives_;
    mutable int failedTarget_ = 0;  // the target an upload last failed for: not retried every frame
    mutable int8_t opaque_ = -1;    // unknown until asked
    mutable bool scaledCopies_ = false;
    std::weak_ptr<Sprite> fullSprite_;
};

}  // namespace dw
