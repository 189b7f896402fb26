// contact_sheet OUT.png --textures DIR --atlases DIR --font FONT [--title TEXT]
// Draws every PNG under the textures folder and every sprite of every atlas
// index in the atlases folder onto one or more proof pages (also a folder of
// screenshots, headed with its own title).
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/atlas/AtlasIndex.h"
#include "tools/contact_sheet/ContactSheet.h"

namespace fs = std::filesystem;
using dw::tools::AtlasIndex;
using dw::tools::ContactEntry;
using dw::tools::ContactSheet;
using dw::tools::RgbaImage;

namespace {

// Warnings go to stderr and leave the exit code alone: a bad picture or index costs its own cells,
// not the whole sheet.
void Warn(const std::string& message) { std::fprintf(stderr, "contact_sheet: warning: %s\n", message.c_str()); }

std::string SizeText(const RgbaImage& picture) {
    return std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
}

// The pivot of a "<name>.sprite.json" sidecar, when there is one and it reads.
std::optional<std::pair<double, double>> SidecarPivot(const fs::path& sidecar) {
    std::error_code ec;
    // A sidecar is optional, so its absence is silent; one that exists but cannot be used is
    // warned about below.
    if (!fs::exists(sidecar, ec)) return std::nullopt;
    std::ifstream in(sidecar, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the check below reports.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    const auto pivot = json.is_object() ? json.find("pivot") : json.end();
    // The order of the tests matters: the two elements are only looked at once the value is known
    // to be an array of exactly two.
    if (json.is_discarded() || !json.is_object() || pivot == json.end() || !pivot->is_array() || pivot->size() != 2 ||
        !(*pivot)[0].is_number() || !(*pivot)[1].is_number()) {
        Warn(sidecar.string() + ": expected {\"pivot\": [px, py]}");
        return std::nullopt;
    }
    return std::pair{(*pivot)[0].get<double>(), (*pivot)[1].get<double>()};
}

void AddTextures(ContactSheet& sheet, const fs::path& root, int& count) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Warn("no textures folder " + root.string());
        return;
    }
    std::vector<fs::path> files;
    // The error-code forms keep an unreadable folder from throwing; the walk stops there and the
    // files found so far are still drawn.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".png") files.push_back(it->path());
    if (ec) Warn("cannot list " + root.string() + ": " + ec.message());
    // Directory order is unspecified, so sorting is what keeps the cells in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        ContactEntry entry;
        entry.name = file.stem().string();
        std::string error;
        // A picture that fails to load still gets its entry: it stays empty, shows as an
        // unreadable cell and has "?" for its size.
        if (auto picture = RgbaImage::Load(file, error)) entry.picture = std::move(*picture);
        else Warn(error);
        // For root/workshop/wheels/a.png this is "workshop/wheels"; a file directly in the root
        // gives ".", which is labelled "Textures" instead.
        const std::string folder = file.parent_path().lexically_relative(root).generic_string();
        entry.detail = (folder == "." ? std::string("Textures") : folder) + " · " +
                       (entry.picture.Empty() ? std::string("?") : SizeText(entry.picture));
        // Only the last extension is replaced, so wheel.png looks for wheel.sprite.json beside it.
        auto sidecar = file;
        sidecar.replace_extension(".sprite.json");
        entry.pivot = SidecarPivot(sidecar);
        sheet.Add(std::move(entry));
        ++count;
    }
}

// Adds one entry per sprite, not per atlas. Only the top level of the folder is searched, unlike
// the textures, and an index or texture that fails to load skips that whole atlas with a warning.
void AddAtlases(ContactSheet& sheet, const fs::path& root, int& count) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Warn("no atlases folder " + root.string());
        return;
    }
    std::vector<fs::path> indexes;
    for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") indexes.push_back(it->path());
    std::sort(indexes.begin(), indexes.end());
    for (const fs::path& file : indexes) {
        std::string error;
        const auto index = AtlasIndex::Read(file, error);
        if (!index) {
            Warn(error);
            continue;
        }
        // The texture is named relative to its index's folder, and is loaded once here and then
        // cropped for each sprite.
        const auto atlas = RgbaImage::Load(file.parent_path() / index->texture, error);
        if (!atlas) {
            Warn(error);
            continue;
        }
        const std::string atlasName = file.stem().string();
        for (const auto& [name, s] : index->sprites) {
            ContactEntry entry;
            entry.name = name;
            entry.picture = atlas->Crop(s.x, s.y, s.width, s.height);
            entry.detail = "atlas " + atlasName + " · " + SizeText(entry.picture);
            // A centred pivot is left unset so that it gets no mark; 0.5 is exact in binary, so
            // comparing directly works.
            if (s.pivotX != 0.5 || s.pivotY != 0.5) entry.pivot = std::pair{s.pivotX, s.pivotY};
            sheet.Add(std::move(entry));
            ++count;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, textures, atlases, font;
    std::string title = "digworks art";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--textures" || arg == "--atlases" || arg == "--font") && i + 1 < argc) {
            (arg == "--textures" ? textures : arg == "--atlases" ? atlases : font) = argv[++i];
        } else if (arg == "--title" && i + 1 < argc) {
            title = argv[++i];
        } else if (out.empty() && !arg.starts_with("--")) {
            out = arg;
        } else {
            // An unknown option, an option without its value or a second output name ends here;
            // clearing the output name makes the check below print the usage.
            out.clear();
            break;
        }
    }
    if (out.empty() || font.empty() || (textures.empty() && atlases.empty())) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png --textures DIR --atlases DIR --font FONT [--title TEXT]\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "contact_sheet: error: cannot start SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    int result = 0;
    {
        // The sheet holds SDL_ttf fonts, so this inner block ends its life before TTF_Quit runs,
        // on the failure path as well.
        ContactSheet sheet(ContactSheet::Options{});
        std::string error;
        if (!sheet.SetFont(font, error)) {
            std::fprintf(stderr, "contact_sheet: error: %s\n", error.c_str());
            result = 1;
        } else {
            int count = 0;
            if (!textures.empty()) AddTextures(sheet, textures, count);
            if (!atlases.empty()) AddAtlases(sheet, atlases, count);
            if (!sheet.Write(out, title, error)) {
                std::fprintf(stderr, "contact_sheet: error: %s\n", error.c_str());
                result = 1;
            }
        }
    }
    TTF_Quit();
    return result;
}
