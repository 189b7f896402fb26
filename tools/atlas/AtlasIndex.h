#pragma once
// The JSON index that goes with an atlas picture: which sprite sits where,
// and its pivot. The UI toolkit reads it at run time; the tools write it.
//   {"texture": "common.png", "width": 1024, "height": 1024,
//    "sprites": {"star": {"x": 1, "y": 1, "w": 64, "h": 64, "pivot": [0.5, 0.5]}}}
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dw::tools {

struct AtlasSprite {
    int x = 0, y = 0;           // top-left in atlas pixels
    int width = 0, height = 0;  // pixels
    // 0..1 of the sprite, measured from its bottom-left (0, 0) to its top-right (1, 1).
    double pivotX = 0.5, pivotY = 0.5;
};

struct AtlasIndex {
    std::string texture;  // file name of the atlas picture, beside the index
    int width = 0, height = 0;  // atlas size in pixels
    std::map<std::string, AtlasSprite> sprites;  // by sprite name (UTF-8)

    // Returns nothing and sets `error` when a name is not valid UTF-8.
    std::optional<std::string> ToJson(std::string& error) const;
    bool Write(const std::filesystem::path& path, std::string& error) const;

    // Returns nothing and sets `error` (naming the field) when the text is not a valid index;
    // sprites must lie inside the atlas.
    static std::optional<AtlasIndex> Parse(std::string_view json, std::string& error);
    static std::optional<AtlasIndex> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace dw::tools
