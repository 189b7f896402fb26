/*
 * Turns named pictures into one atlas picture plus the index that locates them. ParseArgument
 * makes a SpriteSource from text; Build takes a list of those, deletes the old outputs, loads the
 * pictures and hands both lists to Compose. Compose checks the names, has AtlasPacker lay out the
 * sizes, then copies and extrudes each picture and records its rectangle. The lists are matched by
 * position throughout, so their order must not change between steps. Failures travel back as an
 * empty result or false, with the reason in `error`.
 */
#include "tools/atlas/AtlasBuilder.h"

#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

namespace dw::tools {
namespace {

// The whole text must be one number, so "0.5x" is refused. from_chars also accepts "inf" and
// "nan", which isfinite turns away.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Repeats the picture's outermost pixels `extrude` pixels outward on every side, corners included.
void Extrude(RgbaImage& atlas, const AtlasRect& r, int extrude) {
    // Columns come first, over the picture's own rows. The writes land outside the rectangle, so
    // the edge pixels being read stay unchanged.
    for (int e = 1; e <= extrude; ++e) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            atlas.Set(r.x - e, y, atlas.At(r.x, y));
            atlas.Set(r.x + r.width - 1 + e, y, atlas.At(r.x + r.width - 1, y));
        }
    }
    // The rows run over the widened span, so the corners are filled from the columns just
    // extruded. With x = 1, width 64 and extrude 1, they cover x 0 to 65.
    for (int e = 1; e <= extrude; ++e) {
        for (int x = r.x - extrude; x < r.x + r.width + extrude; ++x) {
            atlas.Set(x, r.y - e, atlas.At(x, r.y));
            atlas.Set(x, r.y + r.height - 1 + e, atlas.At(x, r.y + r.height - 1));
        }
    }
}

// The error_code overload does not throw for a file that cannot be removed, and a missing file is
// no error.
void RemoveQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

std::optional<SpriteSource> AtlasBuilder::ParseArgument(std::string_view argument, std::string& error) {
    // The first '=' splits the argument, so a path may contain '=' but a name cannot.
    const auto equals = argument.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == argument.size()) {
        error = "sprite \"" + std::string(argument) + "\" must read NAME=FILE.png or NAME=FILE.png:px,py";
        return std::nullopt;
    }
    SpriteSource source;
    source.name = std::string(argument.substr(0, equals));
    std::string_view file = argument.substr(equals + 1);
    // A trailing ":px,py" is a pivot only when both parts are numbers; otherwise the colon is part of the path.
    if (const auto colon = file.rfind(':'); colon != std::string_view::npos) {
        const std::string_view pivot = file.substr(colon + 1);
        const auto comma = pivot.find(',');
        double px = 0, py = 0;
        // "a.png:0.5,1" gives a pivot, while "a.png:2,0" is an error instead of a strange path,
        // because the range is tested after both numbers have parsed.
        if (comma != std::string_view::npos && ParseNumber(pivot.substr(0, comma), px) && ParseNumber(pivot.substr(comma + 1), py)) {
            if (px < 0 || px > 1 || py < 0 || py > 1) {
                error = "sprite \"" + source.name + "\": pivot " + std::string(pivot) + " must lie in 0..1";
                return std::nullopt;
            }
            source.pivotX = px;
            source.pivotY = py;
            file = file.substr(0, colon);
        }
    }
    // Reached by "star=:0.5,0.5", where taking off the pivot leaves no path.
    if (file.empty()) {
        error = "sprite \"" + source.name + "\" has no file";
        return std::nullopt;
    }
    source.file = std::filesystem::path(std::string(file));
    return source;
}

std::optional<Atlas> AtlasBuilder::Compose(const std::vector<SpriteSource>& sprites, const std::vector<RgbaImage>& pictures,
                                           const std::string& textureName, const AtlasPacker::Options& options, std::string& error) {
    if (sprites.size() != pictures.size()) {
        error = "every sprite needs one picture";
        return std::nullopt;
    }
    std::set<std::string> names;
    std::vector<AtlasSize> sizes;
    sizes.reserve(pictures.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i].name.empty()) {
            error = "a sprite from " + sprites[i].file.string() + " has no name";
            return std::nullopt;
        }
        // The index is keyed by name, so a second sprite of the same name would replace the first
        // one's entry.
        if (!names.insert(sprites[i].name).second) {
            error = "sprite name \"" + sprites[i].name + "\" is given twice";
            return std::nullopt;
        }
        sizes.push_back({pictures[i].Width(), pictures[i].Height()});
    }
    auto layout = AtlasPacker::Pack(sizes, options, error);
    if (!layout) return std::nullopt;

    Atlas atlas{RgbaImage(layout->width, layout->height), {}};
    atlas.index.texture = textureName;
    atlas.index.width = layout->width;
    atlas.index.height = layout->height;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const AtlasRect& r = layout->rects[i];
        atlas.picture.Copy(pictures[i], r.x, r.y);
        // This half must match the inset in AtlasPacker::Pack, so the extruded pixels stay in the
        // sprite's own cell. Padding 3 extrudes by 1 and leaves one free pixel between neighbours.
        Extrude(atlas.picture, r, options.padding / 2);
        atlas.index.sprites[sprites[i].name] = {r.x, r.y, r.width, r.height, sprites[i].pivotX, sprites[i].pivotY};
    }
    return atlas;
}

bool AtlasBuilder::Build(const std::vector<SpriteSource>& sprites, const std::filesystem::path& picturePath,
                         const std::filesystem::path& indexPath, const AtlasPacker::Options& options, std::string& error) {
    // The old outputs go before anything can fail, so the early returns below need no cleanup.
    RemoveQuietly(picturePath);
    RemoveQuietly(indexPath);
    std::vector<RgbaImage> pictures;
    pictures.reserve(sprites.size());
    for (const SpriteSource& s : sprites) {
        auto picture = RgbaImage::Load(s.file, error);
        if (!picture) {
            error = "sprite \"" + s.name + "\": " + error;
            return false;
        }
        pictures.push_back(std::move(*picture));
    }
    // The index gets the file name without its folder, the form AtlasIndex::Parse accepts.
    const auto atlas = Compose(sprites, pictures, picturePath.filename().string(), options, error);
    if (!atlas) return false;
    // The index is written only once the picture is saved; if the index then fails, the finished
    // picture is removed as well.
    if (!atlas->picture.Save(picturePath, error) || !atlas->index.Write(indexPath, error)) {
        RemoveQuietly(picturePath);
        RemoveQuietly(indexPath);
        return false;
    }
    return true;
}

}  // namespace dw::tools
