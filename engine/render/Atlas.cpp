/*
 * Loads atlas indexes and cuts their pictures into named sprites. Load resolves the index file,
 * returns the cached atlas if there is one, and otherwise checks the JSON, opens the picture
 * beside it and builds a sprite per valid entry. A fault in the index as a whole fails the load,
 * while a bad entry costs only that sprite. The cache shares ownership of each atlas until
 * ResetAtlases empties it.
 */
#include "engine/render/Atlas.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/RenderModule.h"

namespace dw {
namespace fs = std::filesystem;

namespace {
// By index file, so that tests with other resource folders never see a stale atlas.
std::map<std::string, std::shared_ptr<Atlas>>& Cache() {
    static std::map<std::string, std::shared_ptr<Atlas>> cache;
    return cache;
}

// Accepts only JSON integers: 12 passes, while 12.0 and "12" are refused. On false, *out is left
// as it was.
bool ReadInt(const nlohmann::json& o, const char* key, int* out) {
    if (!o.contains(key) || !o[key].is_number_integer()) return false;
    *out = o[key].get<int>();
    return true;
}
}  // namespace

// Failures are not cached, so a later call tries again. The quiet flag silences only a missing
// index; a broken one is still logged.
std::shared_ptr<Atlas> Atlas::Load(const std::string& path, bool quiet) {
    const std::string file = Resources::ResolveFile(path + ".json");
    if (file.empty()) {
        if (!quiet) Log::Error("atlas '" + path + "': no " + path + ".json in the resources");
        return nullptr;
    }
    // Keyed by the resolved file rather than the resource path, so this lookup has to follow
    // ResolveFile.
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;

    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // Parsing without exceptions yields a discarded value on bad input; that is not an object, so
    // broken or empty files end in the error below.
    const auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string() || !doc.contains("sprites") ||
        !doc["sprites"].is_object()) {
        Log::Error(file + ": not an atlas index (needs \"texture\" and \"sprites\")");
        return nullptr;
    }
    // The picture must sit beside its index: a name with a folder in it is refused.
    const std::string pictureName = doc["texture"].get<std::string>();
    if (pictureName.empty() || pictureName.find('/') != std::string::npos || pictureName.find('\\') != std::string::npos ||
        pictureName == "." || pictureName == "..") {
        Log::Error(file + ": \"texture\" must be a file name beside the index, got '" + pictureName + "'");
        return nullptr;
    }
    auto texture = Texture::LoadFileDeferred((fs::path(file).parent_path() / pictureName).string());
    if (!texture) return nullptr;
    texture->name = fs::path(path).filename().string();
    texture->path = path;

    // The constructor is private, which std::make_shared cannot reach.
    std::shared_ptr<Atlas> atlas(new Atlas());
    atlas->name = texture->name;
    atlas->path = path;
    atlas->texture_ = texture;
    const float ppu = GameSettings::PixelsPerUnit();
    for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it) {
        const auto& e = it.value();
        int x = 0, y = 0, w = 0, h = 0;
        // The right and bottom edges may touch the picture's border: in a picture 256 pixels wide,
        // x 200 with w 56 fits and w 57 is skipped. This needs the texture's size, though not its
        // pixels.
        if (!e.is_object() || !ReadInt(e, "x", &x) || !ReadInt(e, "y", &y) || !ReadInt(e, "w", &w) || !ReadInt(e, "h", &h) ||
            w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > texture->width() || y + h > texture->height()) {
            Log::Error(file + ": sprite '" + it.key() + "' needs whole x, y, w, h inside the picture; skipped");
            continue;
        }
        // A missing pivot means the centre without a message; a malformed one gives the same
        // result with a warning.
        Vector2 pivot{0.5f, 0.5f};
        if (e.contains("pivot")) {
            const auto& p = e["pivot"];
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                pivot = {p[0].get<float>(), p[1].get<float>()};
            else
                Log::Warning(file + ": sprite '" + it.key() + "' has a pivot that is not [px, py]; using the centre");
        }
        auto s = Sprite::Create(texture, Rect{float(x), float(y), float(w), float(h)}, pivot, ppu, it.key());
        if (!s) continue;
        // For the path "Atlases/Shop" and the key "coin" this gives "Atlases/Shop#coin", the form
        // by which a single sprite is addressed.
        s->path = path + "#" + it.key();
        atlas->sprites_[it.key()] = std::move(s);
    }
    // Stored only once complete, so warnings about skipped sprites appear on the first load and
    // not on later ones.
    Cache()[file] = atlas;
    return atlas;
}

std::shared_ptr<Sprite> Atlas::sprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> Atlas::spriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [n, s] : sprites_) names.push_back(n);
    return names;
}

std::shared_ptr<Asset> Atlas::SubAsset(const std::string& spriteName) { return sprite(spriteName); }

// Atlases still held elsewhere live on through their shared pointers; the next Load reads the
// files afresh.
void RenderModule::ResetAtlases() { Cache().clear(); }

}  // namespace dw
