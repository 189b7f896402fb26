#pragma once
// A packed picture of many UI sprites with its index, as the atlas tool writes
// them: "Atlases/<name>.png" and "Atlases/<name>.json"
// ({"texture", "width", "height", "sprites": {name: {x, y, w, h, pivot}}}).
// Loaded by resource path without extension; its sprites are also reachable
// as "Atlases/<name>#<sprite>" through Sprite::Load.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace dw {

class Sprite;
class Texture;

class Atlas : public Asset {
public:
    // Reads the index and its picture's size once and keeps them until the engine shuts down; the
    // pixels come and go with use, as any picture's do.
    // nullptr with a log line naming the file when either is missing or broken (quiet: no line when missing).
    static std::shared_ptr<Atlas> Load(const std::string& path, bool quiet = false);

    // nullptr when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> sprite(const std::string& spriteName) const;
    std::vector<std::string> spriteNames() const;  // sorted by name (UTF-8 bytes)
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    std::shared_ptr<Asset> SubAsset(const std::string& spriteName) override;

private:
    Atlas() = default;
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace dw
