#pragma once
// A rectangle of a texture drawn as one picture: the texture, the rectangle in
// its pixels, the pivot (the point that sits on the transform's position) and
// how many pixels make one world unit. Loaded by resource path: a picture
// ("Textures/scenes/title/tree") gives its whole-picture sprite, an atlas entry
// is named "Atlases/common#button_ok".
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace dw {

class Texture;

class Sprite : public Asset {
public:
    // rect: pixels of the texture, origin top-left; pivot: 0..1 of the rect from its bottom-left.
    // nullptr (with a log line) without a texture or with an empty rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, std::string name = {});
    // A picture path or "atlas#sprite"; nullptr when there is none (no log line: callers say what they wanted).
    static std::shared_ptr<Sprite> Load(const std::string& path);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }                 // texture pixels, origin top-left
    Vector2 pivot() const { return pivot_; }            // 0..1 from the bottom-left
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }  // world units

private:
    Sprite() = default;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

// Sprite paths may name an atlas entry, which the generic store cannot resolve
// (atlas indexes carry no "$type"); these send sprite requests through Sprite::Load.
template <> inline std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path) { return Sprite::Load(path); }

template <> struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext& ctx);
    static void Remap(std::shared_ptr<Sprite>&, const CloneMap&) {}
};

}  // namespace dw
