/*
 * Converts the atlas index between its in-memory form and JSON text, and moves that text to and
 * from disk. Write goes through ToJson and then WriteOutputFile; Read loads the file and passes
 * its text to Parse. Parse is the strict side: it checks the types, the ranges and that the
 * sprites fit, and returns an index only when the whole text passes. The atlas size is read before
 * the sprites because their bounds are tested against it.
 */
#include "tools/atlas/AtlasIndex.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/OutputFile.h"

namespace dw::tools {
namespace {

using nlohmann::json;

// Takes a required whole number from 0 to 1048576. A value written as 1.0 is a float to the JSON
// library and is refused; `out` changes only on success.
bool ReadInt(const json& object, const char* key, int& out, const std::string& where, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        error = where + ": \"" + key + "\" must be a whole number";
        return false;
    }
    const auto v = it->get<std::int64_t>();
    // The upper limit also keeps sums such as x + width in Parse well inside an int.
    if (v < 0 || v > (1 << 20)) {
        error = where + ": \"" + key + "\" is out of range (" + std::to_string(v) + ")";
        return false;
    }
    out = int(v);
    return true;
}

}  // namespace

std::optional<std::string> AtlasIndex::ToJson(std::string& error) const {
    // Starting from an explicit object makes an index without sprites come out as {} rather than
    // null.
    json list = json::object();
    for (const auto& [name, s] : sprites) {
        list[name] = {{"x", s.x}, {"y", s.y}, {"w", s.width}, {"h", s.height}, {"pivot", {s.pivotX, s.pivotY}}};
    }
    const json root = {{"texture", texture}, {"width", width}, {"height", height}, {"sprites", list}};
    try {
        // dump throws when a string is not valid UTF-8, be it a sprite name or the texture name;
        // the handler turns that into an ordinary error.
        return root.dump(2) + "\n";
    } catch (const json::exception& e) {
        error = std::string("atlas index cannot be written: ") + e.what();
        return std::nullopt;
    }
}

bool AtlasIndex::Write(const std::filesystem::path& path, std::string& error) const {
    // The text is complete before the file is touched, so a failed conversion leaves an existing
    // file alone.
    const auto text = ToJson(error);
    if (!text) return false;
    return WriteOutputFile(path, *text, error);
}

std::optional<AtlasIndex> AtlasIndex::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "atlas index is not a JSON object";
        return std::nullopt;
    }
    AtlasIndex index;
    const auto texture = root.find("texture");
    if (texture == root.end() || !texture->is_string()) {
        error = "atlas index: \"texture\" must be a file name";
        return std::nullopt;
    }
    index.texture = texture->get<std::string>();
    // The picture must sit beside the index: a bare file name, nothing that walks elsewhere.
    const std::filesystem::path texturePath(index.texture);
    // "art/a.png" differs from its filename part "a.png" and is refused. The empty string, "." and
    // ".." equal their own filename part, so they are tested by name.
    if (index.texture.empty() || texturePath.filename() != texturePath || index.texture == "." || index.texture == "..") {
        error = "atlas index: \"texture\" must be a bare file name, not \"" + index.texture + "\"";
        return std::nullopt;
    }
    if (!ReadInt(root, "width", index.width, "atlas index", error) || !ReadInt(root, "height", index.height, "atlas index", error))
        return std::nullopt;
    const auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) {
        error = "atlas index: \"sprites\" must be an object";
        return std::nullopt;
    }
    for (const auto& [name, value] : sprites->items()) {
        const std::string where = "atlas index: sprite \"" + name + "\"";
        if (!value.is_object()) {
            error = where + " must be an object";
            return std::nullopt;
        }
        AtlasSprite s;
        if (!ReadInt(value, "x", s.x, where, error) || !ReadInt(value, "y", s.y, where, error) ||
            !ReadInt(value, "w", s.width, where, error) || !ReadInt(value, "h", s.height, where, error))
            return std::nullopt;
        // Touching the far edge is allowed: x 960 with width 64 fits an atlas 1024 wide, x 961
        // does not.
        if (s.width == 0 || s.height == 0 || s.x + s.width > index.width || s.y + s.height > index.height) {
            error = where + " does not lie inside the " + std::to_string(index.width) + "x" + std::to_string(index.height) + " atlas";
            return std::nullopt;
        }
        // The pivot is optional; without it the sprite keeps the default centre of AtlasSprite.
        if (const auto pivot = value.find("pivot"); pivot != value.end()) {
            if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number()) {
                error = where + ": \"pivot\" must be [px, py]";
                return std::nullopt;
            }
            s.pivotX = (*pivot)[0].get<double>();
            s.pivotY = (*pivot)[1].get<double>();
        }
        index.sprites.emplace(name, s);
    }
    return index;
}

std::optional<AtlasIndex> AtlasIndex::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    // An empty file leaves the buffer empty, and Parse then reports that it is not a JSON object.
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto index = Parse(buffer.str(), error);
    if (!index) error = path.string() + ": " + error;
    return index;
}

}  // namespace dw::tools
