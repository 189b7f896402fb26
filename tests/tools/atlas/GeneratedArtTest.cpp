// Checks what the build made from content/art: the common UI atlas and the textures.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/atlas/AtlasIndex.h"
#include "tools/atlas/RgbaImage.h"

namespace dw::tools {
namespace {

namespace fs = std::filesystem;

// Both roots are compile-time definitions. The tests compare the sources under the first with the
// build's results under the second, so the art must be generated before they run.
const fs::path kArt = fs::path(DIGWORKS_CONTENT_DIR) / "art";
const fs::path kGenerated = fs::path(DIGWORKS_GENERATED_DIR) / "Resources";

// Binary mode keeps the bytes as they are, which the sidecar comparison relies on. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parsing runs with exceptions off, so a missing or malformed settings file gives 0.0, as does an
// absent key.
double PixelDensity() {
    const auto settings = nlohmann::json::parse(ReadText(fs::path(DIGWORKS_CONTENT_DIR) / "settings.json"), nullptr, false);
    return settings.is_discarded() ? 0.0 : settings.value("/art/pixelDensity"_json_pointer, 0.0);
}

// The picture's size in pixels from the width and height of its <svg> element.
std::pair<int, int> SvgPixelSize(const fs::path& svg) {
    const std::string text = ReadText(svg);
    // Only the opening tag is searched for the size, so a width on a child element cannot be
    // picked up.
    const std::regex root(R"(<svg\b[^>]*>)");
    std::smatch tag;
    if (!std::regex_search(text, tag, root)) return {0, 0};
    const std::string t = tag.str();
    std::smatch w, h;
    const double density = PixelDensity();
    // The leading whitespace keeps attributes such as stroke-width from matching. Plain numbers
    // and px are accepted; a value like "100%" gives {0, 0}.
    if (!std::regex_search(t, w, std::regex(R"(\swidth="([0-9.]+)(px)?")")) ||
        !std::regex_search(t, h, std::regex(R"(\sheight="([0-9.]+)(px)?")")))
        return {0, 0};
    // Partial pixels round up: 10.3 at density 2 is 20.6 and becomes 21. The small subtraction
    // absorbs floating-point error, since 100 * 1.1 comes out just above 110 and would otherwise
    // become 111.
    return {int(std::ceil(std::stod(w[1]) * density - 1e-6)), int(std::ceil(std::stod(h[1]) * density - 1e-6))};
}

// Gives nothing when the sidecar is absent, is not JSON or has no pivot, which lets the caller
// fall back to the centre.
std::optional<std::pair<double, double>> SidecarPivot(const fs::path& sidecar) {
    if (!fs::exists(sidecar)) return std::nullopt;
    const auto json = nlohmann::json::parse(ReadText(sidecar), nullptr, false);
    if (json.is_discarded() || !json.contains("pivot")) return std::nullopt;
    return std::pair{json["pivot"][0].get<double>(), json["pivot"][1].get<double>()};
}

TEST(GeneratedArt, CommonAtlasListsEverySvgOfItsFolder) {
    ASSERT_GT(PixelDensity(), 0.0);
    std::string error;
    const auto index = AtlasIndex::Read(kGenerated / "Atlases" / "common.json", error);
    ASSERT_TRUE(index) << error;
    const auto atlas = RgbaImage::Load(kGenerated / "Atlases" / index->texture, error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->Width(), index->width);
    EXPECT_EQ(atlas->Height(), index->height);

    std::set<std::string> svgNames;
    for (const auto& item : fs::recursive_directory_iterator(kArt / "ui" / "common")) {
        if (item.path().extension() != ".svg") continue;
        // Subfolders are walked too, but a sprite is named by its file stem alone, without the
        // folder.
        const std::string name = item.path().stem().string();
        svgNames.insert(name);
        const auto it = index->sprites.find(name);
        ASSERT_NE(it, index->sprites.end()) << "common atlas lacks " << name;
        const auto [w, h] = SvgPixelSize(item.path());
        EXPECT_EQ(it->second.width, w) << name;
        EXPECT_EQ(it->second.height, h) << name;
        const auto pivot = SidecarPivot(item.path().parent_path() / (name + ".sprite.json")).value_or(std::pair{0.5, 0.5});
        EXPECT_DOUBLE_EQ(it->second.pivotX, pivot.first) << name;
        EXPECT_DOUBLE_EQ(it->second.pivotY, pivot.second) << name;
        // Not blank: the picture was drawn, not just reserved.
        int opaque = 0;
        for (int y = 0; y < it->second.height; ++y)
            for (int x = 0; x < it->second.width; ++x) opaque += atlas->At(it->second.x + x, it->second.y + y).a > 0;
        EXPECT_GT(opaque, 0) << name;
    }
    // Without this, an empty art folder would let the loop above pass with nothing checked.
    EXPECT_FALSE(svgNames.empty());
    // The reverse direction: a sprite left in the index after its SVG was removed fails here.
    for (const auto& [name, sprite] : index->sprites) EXPECT_EQ(svgNames.count(name), 1u) << "stale sprite " << name;
}

TEST(GeneratedArt, EveryPictureOutsideUiHasATextureOfItsSize) {
    for (const auto& item : fs::recursive_directory_iterator(kArt)) {
        const fs::path rel = item.path().lexically_relative(kArt);
        if (*rel.begin() == "ui") continue;
        if (item.path().extension() == ".svg") {
            // The texture tree mirrors the art tree, so a/b.svg is expected at Textures/a/b.png.
            fs::path png = kGenerated / "Textures" / rel;
            png.replace_extension(".png");
            std::string error;
            const auto picture = RgbaImage::Load(png, error);
            ASSERT_TRUE(picture) << error;
            const auto [w, h] = SvgPixelSize(item.path());
            EXPECT_EQ(picture->Width(), w) << rel;
            EXPECT_EQ(picture->Height(), h) << rel;
        } else if (item.path().string().ends_with(".sprite.json")) {
            const fs::path copy = kGenerated / "Textures" / rel;
            EXPECT_EQ(ReadText(copy), ReadText(item.path())) << rel;
        }
    }
}

}  // namespace
}  // namespace dw::tools
