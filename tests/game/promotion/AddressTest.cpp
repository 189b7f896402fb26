// Which promotion server a store flavour uses, where the host addresses come
// from, and where a view reads a picture (the cache or the server).
#include "PromotionFixture.h"

#include "engine/net/WebRequest.h"
#include "game/promotion/AdMessage.h"
#include "game/promotion/AiAdMessage.h"
#include "game/promotion/PromotionHosts.h"
#include "engine/net/JsonRecord.h"

using namespace dw;
using namespace dwtest;

namespace {

class Addresses : public PromotionFixture {};

TEST_F(Addresses, EachFlavourAsksItsServer) {
    struct Case {
        ExportType type;
        const char* country;
        const char* host;  // "" for none
    };
    // The country matters for Apple alone: CN leads to its own server, while US and an unknown
    // country share another. Google with CN and HuaWei with US keep the server of their store. The
    // last row is a flavour without a server and gets empty addresses.
    const Case cases[] = {
        {ExportType::GoogleFree, "", "/us/"},        {ExportType::GooglePaid, "CN", "/us/"},
        {ExportType::AmazonFree, "", "/us3/"},       {ExportType::AmazonPaid, "", "/us3/"},
        {ExportType::HuaWeiFree, "", "/cn2/"},       {ExportType::HuaWeiPaid, "US", "/cn2/"},
        {ExportType::ApplePay, "CN", "/cn/"},        {ExportType::ApplePay, "US", "/us2/"},
        {ExportType::ApplePay, "", "/us2/"},         {ExportType(42), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " " + c.country);
        App::Instance()->_ExportType = c.type;
        Data()->storeCountryCode = c.country;
        // Turns the path into a full address on the test's own server. Both kinds of promotion
        // live under the same host, in ad2/ and adtop/.
        const std::string host = *c.host ? server.Url(c.host) : "";
        EXPECT_EQ(Data()->AdServerUrl(), *c.host ? host + "ad2/" : "");
        EXPECT_EQ(Data()->AdTopServerUrl(), *c.host ? host + "adtop/" : "");
    }
}

TEST_F(Addresses, WithoutSettingsTheShippedCatalogueIsUsed) {
    // A null section counts as no section, so the addresses fall back to files shipped with the
    // game.
    WriteSettings({{"promotion", nullptr}});
    const std::string catalogue = "file://" + Paths::StreamingAssetsPath() + "/Promotion/";
    EXPECT_EQ(Data()->AdServerUrl(), catalogue + "ad2/");
    EXPECT_EQ(Data()->AdTopServerUrl(), catalogue + "adtop/");
    EXPECT_EQ(PromotionHosts::Load().fallbackAdUrl, catalogue + "ad2/");
    // Missing settings are a normal case and leave no log line, unlike the wrong type in the next
    // test.
    EXPECT_FALSE(h->LogContains("settings.json"));
}

TEST_F(Addresses, HostAddressesAreExpandedAndABrokenSectionIsReported) {
    // One plain host without a closing slash and one with the placeholder for the streaming
    // folder. The slash matters because folder names such as "ad2/" are appended directly.
    WriteSettings({{"promotion", {{"usServer", "http://promo.example.com"}, {"chinaServer", "file://{StreamingAssets}/cn"}}}});
    const PromotionHosts hosts = PromotionHosts::Load();
    EXPECT_EQ(hosts.usServer, "http://promo.example.com/") << "a trailing '/' is added";
    EXPECT_EQ(hosts.chinaServer, "file://" + Paths::StreamingAssetsPath() + "/cn/");

    // A number in place of a string falls back to the shipped catalogue, and the log line names
    // the exact member.
    WriteSettings({{"promotion", {{"usServer", 5}}}});
    EXPECT_EQ(PromotionHosts::Load().usServer, "file://" + Paths::StreamingAssetsPath() + "/Promotion/");
    EXPECT_TRUE(h->LogContains("settings.json: promotion: $.usServer: expected string, got integer"));

    // The streaming folder is spelled as an address: '#' and ' ' cannot cut it short.
    TempDir odd("dw promo #1");
    Paths::SetStreamingAssetsPath(odd.path());
    const std::string expanded = PromotionHosts::Expand("file://{StreamingAssets}/Promotion");
    Paths::SetStreamingAssetsPath("");
    // A raw '#' would start the fragment of the address and drop the rest of the path. Encoded,
    // the space becomes %20 and the '#' becomes %23.
    EXPECT_EQ(expanded.find('#'), std::string::npos);
    EXPECT_NE(expanded.find("dw%20promo%20%231"), std::string::npos) << expanded;
}

TEST_F(Addresses, APictureIsReadFromTheCacheWhenItIsThereAndFromTheServerOtherwise) {
    Write("AD/Texture/icon_a.png", "cached icon");
    // The space and the '#' in this name check that cache addresses are encoded as well; the load
    // further down fails if they are not.
    Write("AIAD/Texture/top a#1.png", "cached top icon");
    const std::string base = server.Url("/us/ad2/");
    EXPECT_EQ(Data()->TextureAddress(AdKind::AD, base, "icon_a.png"), Data()->LocalDownloadUrl + "AD/Texture/icon_a.png");
    // This picture was never written to the cache, so its address is the server base plus the
    // Texture folder.
    EXPECT_EQ(Data()->TextureAddress(AdKind::AD, base, "icon_b.png"), base + "Texture/icon_b.png");
    EXPECT_EQ(Data()->TextureAddress(AdKind::AIAD, base, "icon_a.png"), base + "Texture/icon_a.png") << "each kind has its folder";
    // The query makes this a different name from the cached file, so the address leads to the
    // server although icon_a.png is in the cache.
    EXPECT_EQ(Data()->TextureAddress(AdKind::AD, base, "icon_a.png?t=2"), base + "Texture/icon_a.png?t=2");

    // Both kinds of address really load, through the download client.
    Serve(AdPicture("icon_b.png"), "served icon");
    // The three pictures have different contents, so the text that arrives proves which source was
    // read.
    for (auto [kind, name, bytes] : {std::tuple{AdKind::AD, "icon_a.png", "cached icon"}, std::tuple{AdKind::AD, "icon_b.png", "served icon"},
                                     std::tuple{AdKind::AIAD, "top a#1.png", "cached top icon"}}) {
        auto request = WebRequest::Get(Data()->TextureAddress(kind, base, name));
        request->Send();
        // The request finishes over several steps, so error and text are read only once it is
        // done.
        ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
        EXPECT_EQ(request->error(), "") << name;
        EXPECT_EQ(request->text(), bytes);
    }
}

TEST(PromotionDocuments, MembersMapByNameAndMissingOnesKeepTheirDefaults) {
    std::string error;
    const auto ad = JsonRecord::Parse<AdMessage>(R"({
        "Type": 1, "PosterNum": 5, "GoogleMaxNum": 6, "PosterList": [7, 12], "BGColor": {"r": 10, "g": 20, "b": 30, "a": 40},
        "ADItemMessages": [{"AppID": 12, "Version": 3, "RandomAdPoster": true, "IconChineseName": "挖掘机",
                            "BigAdTexName": "poster", "Unknown": {"ignored": true}}]})",
                                                 &error, "AdConfig.json");
    ASSERT_TRUE(ad) << error;
    EXPECT_EQ(ad->Type, 1);
    EXPECT_EQ(ad->PosterList, (std::vector<int>{7, 12}));
    EXPECT_EQ(ad->BGColor, (Color32{10, 20, 30, 40}));
    // Members that the document leaves out keep their defaults, here 0 and an empty list. The
    // unknown member inside the item is skipped without an error.
    EXPECT_EQ(ad->AmazonMaxNum, 0);
    EXPECT_TRUE(ad->GoogleList.empty());
    ASSERT_EQ(ad->ADItemMessages.size(), 1u);
    const AdItemMessage& item = ad->ADItemMessages[0];
    EXPECT_EQ(item.AppID, 12);
    EXPECT_TRUE(item.RandomAdPoster);
    EXPECT_FALSE(item.RandomAd);
    EXPECT_EQ(item.IconChineseName, "挖掘机");
    EXPECT_EQ(item.IconAdTexName, "");

    const auto top = JsonRecord::Parse<AiAdMessage>(R"({"MaxNum": 3, "_GeneralMode": true, "_GeneralSmartAdList": [1, 2],
        "ADUnitMessages": [{"AppID": 5, "iconName": "top", "GoogleSmartAdList": [9], "Icon": "not read"}]})",
                                                    &error, "AdTopConfig.json");
    ASSERT_TRUE(top) << error;
    EXPECT_TRUE(top->_GeneralMode);
    EXPECT_EQ(top->_GeneralSmartAdList, (std::vector<int>{1, 2}));
    ASSERT_EQ(top->ADUnitMessages.size(), 1u);
    EXPECT_EQ(top->ADUnitMessages[0].GoogleSmartAdList, std::vector<int>{9});
    // The document gives a string for Icon, yet parsing succeeds and the pointer stays null, so
    // the member is not read at all.
    EXPECT_EQ(top->ADUnitMessages[0].Icon, nullptr) << "the texture is never taken from the document";

    // Member names are case-sensitive, and a wrong type says where it is.
    const auto lower = JsonRecord::Parse<AdMessage>(R"({"type": 1})", &error);
    ASSERT_TRUE(lower);
    // "type" is just another unknown member, so parsing succeeds and Type keeps its 0.
    EXPECT_EQ(lower->Type, 0);
    // The empty first item is valid, so the error points at index 1. The number 1 is not accepted
    // as true, and the message starts with the document name passed in.
    EXPECT_FALSE(JsonRecord::Parse<AdMessage>(R"({"ADItemMessages": [{}, {"RandomAd": 1}]})", &error, "AdConfig.json"));
    EXPECT_EQ(error, "AdConfig.json: $.ADItemMessages[1].RandomAd: expected boolean, got integer");
}

}  // namespace
