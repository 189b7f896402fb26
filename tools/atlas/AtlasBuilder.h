#pragma once
// Makes one atlas: loads the sprite pictures, packs them, copies each into
// place with its edge pixels extruded into the padding (so filtering never
// picks up a neighbour), and writes the atlas PNG and its JSON index.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/atlas/AtlasIndex.h"
#include "tools/atlas/AtlasPacker.h"
#include "tools/atlas/RgbaImage.h"

namespace dw::tools {

struct SpriteSource {
    std::string name;  // sprite name in the index (UTF-8)
    std::filesystem::path file;  // PNG
    double pivotX = 0.5, pivotY = 0.5;  // 0..1 from the sprite's bottom-left
};

struct Atlas {
    RgbaImage picture;
    AtlasIndex index;
};

class AtlasBuilder {
public:
    // Reads one command-line sprite, "NAME=FILE.png" or "NAME=FILE.png:px,py".
    // Returns nothing and sets `error` for an empty name or a pivot outside 0..1.
    static std::optional<SpriteSource> ParseArgument(std::string_view argument, std::string& error);

    // Packs pictures already in memory; `pictures[i]` is the picture of `sprites[i]`.
    // Returns nothing and sets `error` for duplicate names or sprites that do not fit.
    static std::optional<Atlas> Compose(const std::vector<SpriteSource>& sprites, const std::vector<RgbaImage>& pictures,
                                        const std::string& textureName, const AtlasPacker::Options& options, std::string& error);

    // Loads every sprite's file, composes the atlas and writes `picturePath` and `indexPath`.
    // On any failure neither output is left behind, so a build tries again.
    static bool Build(const std::vector<SpriteSource>& sprites, const std::filesystem::path& picturePath,
                      const std::filesystem::path& indexPath, const AtlasPacker::Options& options, std::string& error);
};

}  // namespace dw::tools
