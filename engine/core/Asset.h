#pragma once
// Anything the resource store or a bundle hands out: templates, textures,
// sprites, audio clips, texts, animation data. Shared by everyone who loads it.
#include <memory>
#include <string>
#include <typeindex>

namespace dw {

class Asset : public std::enable_shared_from_this<Asset> {
public:
    virtual ~Asset() = default;
    std::string name;  // the file's base name, or the sprite's name
    std::string path;  // where it was loaded from ("Prefabs/车1")

    // Another face of the same asset asked for as a different kind (a texture
    // answers a request for its sprite). Default: none.
    virtual std::shared_ptr<Asset> AsKind(std::type_index) { return nullptr; }
    // A named part of this asset ("Atlases/common#button_ok" asks the atlas for "button_ok").
    virtual std::shared_ptr<Asset> SubAsset(const std::string&) { return nullptr; }
};

// A text or JSON file from the resource store.
class TextAsset : public Asset {
public:
    std::string text;
};

}  // namespace dw
