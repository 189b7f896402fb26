// The promotion catalogue the game ships: its documents read as promotion
// documents, every picture they name was built into the streaming assets,
// and a first run of a free build with the game's own settings fills the
// caches from it without any network.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Resources.h"
#include "engine/net/JsonRecord.h"
#include "engine/net/WebRequest.h"
#include "engine/core/Files.h"
#include "engine/core/GameSettings.h"
#include "engine/app/Harness.h"
#include "game/GameWiring.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/promotion/AdMessage.h"
#include "game/promotion/AiAdMessage.h"

using namespace dw;

namespace {

// The folder is laid out like the server, with ad2 and adtop each holding a document and a Texture
// folder, so relative names read the same in both places.
std::string Catalogue() { return Paths::StreamingAssetsPath() + "/Promotion"; }

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. On
// a missing or malformed document the failure is recorded and an empty T comes back, so callers
// must check that the lists they loop over are not empty.
template <class T> T ReadShipped(const std::string& relative) {
    const auto text = Files::ReadAllText(Catalogue() + "/" + relative);
    EXPECT_TRUE(text) << relative;
    std::string error;
    auto document = JsonRecord::Parse<T>(text ? *text : "", &error, relative);
    EXPECT_TRUE(document) << error;
    return document ? *document : T{};
}

// The ASSERT leaves only this helper when a picture does not load, which keeps the size checks
// from using a null texture. The caller goes on, so one run reports all the bad pictures.
void ExpectPicture(const std::string& relative, int width, int height) {
    SCOPED_TRACE(relative);
    auto texture = Texture::LoadFile(Catalogue() + "/" + relative);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), width);
    EXPECT_EQ(texture->height(), height);
}

TEST(ShippedCatalogue, EveryPictureItNamesIsBuilt) {
    const auto ad = ReadShipped<AdMessage>("ad2/AdConfig.json");
    // Without a minimum size, an empty document would skip the loop below and pass its picture
    // checks without looking at anything.
    ASSERT_GE(ad.ADItemMessages.size(), 4u);
    EXPECT_NE(ad.Type, 0) << "random selection needs PosterNum 4 or more";
    EXPECT_GE(ad.PosterNum, 4);
    for (const AdItemMessage& item : ad.ADItemMessages) {
        SCOPED_TRACE(item.AppID);
        EXPECT_NE(item.AppID, 7) << "the game itself is not promoted";
        ExpectPicture("ad2/Texture/" + item.IconAdTexName + ".png", 160, 160);
        ExpectPicture("ad2/Texture/" + item.TitleButtonTexNameEn + ".png", 180, 180);
        ExpectPicture("ad2/Texture/" + item.TitleButtonTexNameCn + ".png", 180, 180);
        ExpectPicture("ad2/Texture/" + item.BigAdTexName + ".jpg", 556, 268);
        const auto jpeg = Files::ReadAllBytes(Catalogue() + "/ad2/Texture/" + item.BigAdTexName + ".jpg");
        // Has to be an ASSERT, because the next lines index into the bytes. A JPEG file starts
        // with FF D8, so a picture in another format that was merely given the .jpg ending is
        // caught here.
        ASSERT_TRUE(jpeg && jpeg->size() > 3);
        EXPECT_EQ((*jpeg)[0], 0xFF) << "posters are real JPEG files";
        EXPECT_EQ((*jpeg)[1], 0xD8);
        for (const std::string* link : {&item.GoogleAdd, &item.AmazonAdd, &item.HuaWeiAdd, &item.AppleAdd})
            EXPECT_EQ(link->rfind("https://apps.example.com/", 0), 0u) << *link;
    }

    const auto top = ReadShipped<AiAdMessage>("adtop/AdTopConfig.json");
    // The ids are collected in a pass of their own, because the game's lists may name units that
    // come later in the document.
    std::set<int> units;
    for (const AdUnitMessage& unit : top.ADUnitMessages) {
        units.insert(unit.AppID);
        if (unit.AppID != 7) ExpectPicture("adtop/Texture/" + unit.iconName + ".png", 160, 160);
    }
    ASSERT_TRUE(units.count(7)) << "the game's own unit says what it promotes";
    for (const AdUnitMessage& unit : top.ADUnitMessages) {
        if (unit.AppID != 7) continue;
        for (const auto* list : {&unit.GoogleSmartAdList, &unit.AmazonSmartAdList, &unit.HuaWeiSmartAdList, &unit.AppleSmartAdList,
                                 &unit.GoogleFixedAdList, &unit.AmazonFixedAdList, &unit.HuaWeiFixedAdList, &unit.AppleFixedAdList}) {
            // A list shorter than MaxNum could not supply that many different apps. The ids are
            // then checked against the units, since an id without a unit would have no icon name.
            EXPECT_GE(int(list->size()), top.MaxNum);
            for (int id : *list) EXPECT_TRUE(units.count(id)) << id;
        }
    }

    // Only what the catalogue names is shipped.
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Catalogue())) files += e.is_regular_file();
    // Two documents, four pictures per item, and one icon per unit except the game's own. Six
    // items and seven units, for example, make 2 + 24 + 6 = 32 files. A picture that nothing names
    // any more breaks the sum.
    EXPECT_EQ(files, 2 + int(ad.ADItemMessages.size()) * 4 + int(top.ADUnitMessages.size()) - 1);
}

TEST(ShippedCatalogue, AFirstRunOfAFreeBuildFillsTheCachesFromIt) {
    GameSettings::SetOverrides({{"export-type", "GoogleFree"}, {"export-model", "Debug"}});
    Paths::SetContentPath("");
    GameSettings::Reload();
    Resources::SetSearchRoots({std::string(DIGWORKS_CONTENT_DIR) + "/Resources", Paths::GeneratedPath() + "/Resources"});
    {
        // The inner block destroys the harness before the search roots and overrides are put back
        // below, so the game never runs on with settings changed underneath it.
        EngineOptions options;
        options.modules = {&GameWiring()};
        Harness h(options);
        App::HasInstance();
        ASSERT_TRUE(h.StepUntil([&] {
            // Frames can go by much faster than requests finish. Waiting for activity while any
            // are pending gives them time, instead of using up the steps.
            if (WebRequest::PendingCount() > 0) WebRequest::WaitForActivity(5);
            return h.LogContains("LoadAdTextureComplete耗时") && h.LogContains("LoadAiAdTextureComplete耗时");
        }));
        const std::string data = h.dataDir();
        EXPECT_EQ(*Files::ReadAllText(data + "/AD/AdConfig.json"), *Files::ReadAllText(Catalogue() + "/ad2/AdConfig.json"));
        EXPECT_EQ(*Files::ReadAllText(data + "/AIAD/AdTopConfig.json"), *Files::ReadAllText(Catalogue() + "/adtop/AdTopConfig.json"));
        const auto ad = ReadShipped<AdMessage>("ad2/AdConfig.json");
        for (const AdItemMessage& item : ad.ADItemMessages) {
            // The posters are compared byte for byte, which shows that files are stored as
            // delivered and not encoded again. For the icon and the English button it is enough
            // that they exist.
            EXPECT_EQ(*Files::ReadAllBytes(data + "/AD/Texture/" + item.BigAdTexName + ".jpg"),
                      *Files::ReadAllBytes(Catalogue() + "/ad2/Texture/" + item.BigAdTexName + ".jpg"));
            EXPECT_TRUE(Files::Exists(data + "/AD/Texture/" + item.IconAdTexName + ".png"));
            EXPECT_TRUE(Files::Exists(data + "/AD/Texture/" + item.TitleButtonTexNameEn + ".png"));
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data + "/AIAD/Texture"), {}), 6)
            << "every app of the game's smart list";
        EXPECT_FALSE(h.LogContains("MissingTexture"));
        // Once a picture is cached, its address points into the local folder rather than to the
        // server, so later views load it from disk.
        EXPECT_EQ(App::Data()->TextureAddress(AdKind::AD, App::Data()->AdServerUrl(), "icon_whale.png"),
                  App::Data()->LocalDownloadUrl + "AD/Texture/icon_whale.png");
    }
    // Roots and overrides are global and outlive the harness, so they are reset for the tests that
    // follow in the same process.
    Resources::SetSearchRoots({});
    GameSettings::SetOverrides({});
}

}  // namespace
