// The promotion caches of MgrData against a real HTTP server: what a run
// fetches and stores, what it remembers when a picture fails, and what it
// leaves alone when the server or the network lets it down.
#include "PromotionFixture.h"

#include "engine/core/MethodArg.h"
#include "engine/core/Platform.h"

using namespace dw;
using namespace dwtest;

namespace {

// Apps 11 (icon and poster pictures), 12 (icon only), 13 (poster and button only), 14 (none).
json AdDocument(int version11 = 1, int version12 = 1) {
    // The two flags after the name letter switch the icon, then the poster with its button; app 11
    // leaves them out and gets all three pictures. That makes 3 + 1 + 2 + 0 = 6 pictures for a
    // full run. The versions of 11 and 12 can be raised separately, so one app can change while
    // the other serves as the control.
    return {{"Type", 1},
            {"PosterNum", 4},
            {"GoogleMaxNum", 6},
            {"ADItemMessages",
             {Item(11, version11, "a"), Item(12, version12, "b", true, false), Item(13, 1, "c", false, true),
              Item(14, 1, "d", false, false)}}};
}

// The game (7) promotes 11 and 12 on Google (smart list); 13 only on Amazon.
json TopDocument(int version11 = 1, int type = 0) {
    // The lists differ by store and by kind, so the icons found on disk afterwards show which list
    // was read: 11 and 12 give top_a.png and top_b.png, 13 gives top_c.png. No HuaWei list is
    // filled in here, which the HuaWeiPaid case relies on.
    json own = Unit(7, 1, "self");
    own["GoogleSmartAdList"] = {11, 12};
    own["GoogleFixedAdList"] = {13};
    own["AmazonSmartAdList"] = {13};
    return {{"Type", type}, {"MaxNum", 3}, {"ADUnitMessages", {own, Unit(11, version11, "a"), Unit(12, 1, "b"), Unit(13, 1, "c")}}};
}

// Kept in name order because it is compared as a whole with the folder listing. App 12 adds only
// its icon, app 14 nothing, and the buttons are the English ones.
const std::vector<std::string> kAdPictures = {"btn_en_a.png", "btn_en_c.png", "icon_a.png", "icon_b.png", "poster_a.jpg",
                                              "poster_c.jpg"};

// With the fixture's own flavour no cache starts by itself, so a test can set up the server, the
// files on disk and the missing list first and then start the run it wants to look at.
class Cache : public PromotionFixture {};

class CacheOnFreeFlavour : public PromotionFixture {
protected:
    CacheOnFreeFlavour() : PromotionFixture({{"export-model", "Debug"}, {"export-type", "GoogleFree"}}) {}
    void SetUp() override {
        // The documents have to be on the server before Start, because on this flavour the game
        // begins caching without being asked. Served later, they could miss the first requests.
        WriteSettings(json::object());
        ServeAd(AdDocument());
        ServeTop(TopDocument());
        Start();
    }
};

TEST_F(CacheOnFreeFlavour, AFirstRunFillsBothCachesFromAnEmptyDataFolder) {
    // The two caches run independently and each logs its own completion line, so both have to be
    // waited for. A run that gives up on its document logs no such line, as
    // ABadServerDocumentLeavesTheCacheAsItWas checks.
    ASSERT_TRUE(StepUntil([&] { return h->LogContains("LoadAdTextureComplete耗时") && h->LogContains("LoadAiAdTextureComplete耗时"); }))
        << "GoogleFree starts both caches by itself";
    EXPECT_EQ(Read("AD/AdConfig.json"), adDocument) << "the server's document, byte for byte";
    EXPECT_EQ(Read("AIAD/AdTopConfig.json"), topDocument);
    EXPECT_EQ(Files("AD/Texture"), kAdPictures) << "the English button, icon and poster pictures the flags ask for";
    EXPECT_EQ(Read("AD/Texture/poster_a.jpg"), "poster_a.jpg v1");
    EXPECT_EQ(Files("AIAD/Texture"), (std::vector<std::string>{"top_a.png", "top_b.png"})) << "the units the game promotes";
    EXPECT_TRUE(h->LogContains("AD/Texture文件夹不存在，需要创建新的文件夹"));
    EXPECT_TRUE(h->LogContains("AD/AdConfig 不存在，需要创建新的文件"));
    EXPECT_TRUE(h->LogContains("需要下载的文件数量：6"));
    EXPECT_TRUE(h->LogContains("AIAD Download count : 2"));
    EXPECT_EQ(Missing(AdKind::AD), "");
    EXPECT_EQ(Missing(AdKind::AIAD), "");
}

TEST_F(CacheOnFreeFlavour, ASecondRunWithNothingNewFetchesOnlyTheDocuments) {
    ASSERT_TRUE(StepUntil([&] { return h->LogContains("LoadAdTextureComplete耗时") && h->LogContains("LoadAiAdTextureComplete耗时"); }));
    Restart();
    ASSERT_TRUE(StepUntil([&] { return h->LogContains("LoadAdTextureComplete耗时") && h->LogContains("LoadAiAdTextureComplete耗时"); }));
    // The server's counters span both runs. One hit on a picture therefore means the second run
    // did not ask for it, while two hits on the document are one per run: it must be fetched each
    // time to learn the versions.
    EXPECT_EQ(server.Hits(AdPicture("icon_a.png")), 1);
    EXPECT_EQ(server.Hits(TopPicture("top_a.png")), 1);
    EXPECT_EQ(server.Hits(Ad("AdConfig.json")), 2);
    EXPECT_TRUE(h->LogContains("需要下载的文件数量：0"));
    EXPECT_TRUE(h->LogContains("AIAD Download count : 0"));
}

TEST_F(Cache, PaidFlavoursDoNotStartTheCachesAndIsCachaADDecidesWhetherTheyRun) {
    ServeAd(AdDocument());
    h->Step(30);
    EXPECT_EQ(server.Received().size(), 0u);
    // Started by name too, as the privacy consent does on HuaWeiFree.
    Data()->isCachaAD = false;
    // Invoke returns true although isCachaAD is off: the result says that the method was called,
    // not that a cache began. That the call did nothing shows only in the request count staying at
    // 0.
    EXPECT_TRUE(Data()->Invoke("StartAdCache", MethodArg::None()));
    EXPECT_TRUE(Data()->Invoke("StartAdTopCache", MethodArg::None()));
    h->Step(30);
    EXPECT_EQ(server.Received().size(), 0u);
    Data()->isCachaAD = true;
    Data()->Invoke("StartAdCache", MethodArg::None());
    // The routine handle tells when the run is over. Only the AD cache is started this time, as
    // the test has served no top document.
    ASSERT_TRUE(StepUntil([&] { return !Data()->adCacheRun.running(); }));
    EXPECT_EQ(Read("AD/AdConfig.json"), adDocument);
}

TEST_F(Cache, AVersionAboveTheCachedOneFetchesThatAppsPicturesAgain) {
    ServeAd(AdDocument());
    RunCache(AdKind::AD);
    // The picture bodies served along with the document carry the version, for example "icon_a.png
    // v2", so the content of a stored file tells which run wrote it.
    ServeAd(AdDocument(/*version11=*/2));
    Restart();
    RunCache(AdKind::AD);
    // Two hits are one per run. Server version 2 is above the cached 1, so all three pictures of
    // app 11 are fetched although their files are still on disk, and the new bytes replace the old
    // ones.
    for (const char* name : {"btn_en_a.png", "icon_a.png", "poster_a.jpg"}) {
        EXPECT_EQ(server.Hits(AdPicture(name)), 2) << name;
        EXPECT_EQ(Read(std::string("AD/Texture/") + name), std::string(name) + " v2");
    }
    EXPECT_EQ(server.Hits(AdPicture("icon_b.png")), 1) << "app 12 is current";
    EXPECT_TRUE(h->LogContains("server/local 2 : 1"));
    EXPECT_TRUE(h->LogContains("[覆盖下载]btn_en_a.png|icon_a.png|poster_a.jpg"));
    EXPECT_EQ(Read("AD/AdConfig.json"), adDocument);
}

// Versions are compared by size, not for mere difference: the server's 3 is below the cached 5, so
// app 11 keeps its files. App 12 has version 1 on both sides, and icon_b.png is fetched only
// because its file was removed.
TEST_F(Cache, ANewerCachedVersionFetchesOnlyPicturesMissingOnDisk) {
    ServeAd(AdDocument(/*version11=*/5));
    RunCache(AdKind::AD);
    ServeAd(AdDocument(/*version11=*/3));
    std::filesystem::remove(DataPath("AD/Texture/icon_b.png"));
    Restart();
    RunCache(AdKind::AD);
    EXPECT_EQ(server.Hits(AdPicture("icon_a.png")), 1);
    EXPECT_EQ(server.Hits(AdPicture("poster_a.jpg")), 1);
    EXPECT_EQ(server.Hits(AdPicture("icon_b.png")), 2) << "missing on disk";
    EXPECT_EQ(Read("AD/Texture/icon_a.png"), "icon_a.png v5") << "the cached pictures stay";
    EXPECT_TRUE(h->LogContains("[补充下载]_iconTexName : " + DataPath("AD/Texture/icon_b.png")));
}

TEST_F(Cache, TheTopCacheComparesEachPromotedUnitsVersionAndFile) {
    struct Case {
        const char* what;
        int serverVersion;
        bool removeFile;
        int fetches;  // of top_a.png in the second run
    };
    for (const Case& c : {Case{"current", 1, false, 0}, Case{"newer on the server", 2, false, 1},
                          Case{"file gone", 1, true, 1}}) {
        SCOPED_TRACE(c.what);
        // Each case begins with an empty AIAD folder and a first run at version 1, so the second
        // run is compared against a known cache and not against what the case before left behind.
        Restart();
        std::filesystem::remove_all(DataPath("AIAD"));
        ServeTop(TopDocument(1));
        RunCache(AdKind::AIAD);
        // The hit counter is not reset between cases, so only the difference counts. It goes from
        // 1 to 1 in the first case, from 2 to 3 in the second and from 4 to 5 in the third, the
        // odd step between cases being the refill.
        const int before = server.Hits(TopPicture("top_a.png"));
        ServeTop(TopDocument(c.serverVersion));
        if (c.removeFile) std::filesystem::remove(DataPath("AIAD/Texture/top_a.png"));
        Restart();
        RunCache(AdKind::AIAD);
        EXPECT_EQ(server.Hits(TopPicture("top_a.png")) - before, c.fetches);
        EXPECT_TRUE(Has("AIAD/Texture/top_a.png"));
        EXPECT_EQ(Read("AIAD/AdTopConfig.json"), topDocument);
    }
}

TEST_F(Cache, TheTopCacheReadsTheFlavoursListFixedOrSmartByType) {
    struct Case {
        const char* exportType;
        int type;
        std::vector<std::string> icons;
    };
    for (const Case& c : {Case{"GooglePaid", 0, {"top_a.png", "top_b.png"}}, Case{"GooglePaid", 1, {"top_c.png"}},
                          Case{"AmazonPaid", 0, {"top_c.png"}}, Case{"HuaWeiPaid", 0, {}}}) {
        SCOPED_TRACE(std::string(c.exportType) + " Type " + std::to_string(c.type));
        json document = TopDocument(1, c.type);
        // Amazon flavours use the third US mirror.
        ServeTop(document);
        Serve("/us3/adtop/AdTopConfig.json", topDocument);
        Serve("/us3/adtop/Texture/top_c.png", "c");
        Serve("/cn2/adtop/AdTopConfig.json", topDocument);
        // The old harness has to go before its data folder is deleted, and the export type has to
        // be set before the new one is built, so that the new game comes up with this case's
        // flavour and an empty cache.
        h.reset();
        std::filesystem::remove_all(content / "data");
        dw::GameSettings::SetOverrides({{"export-model", "Debug"}, {"export-type", c.exportType}});
        dw::EngineOptions options;
        options.dataDir = content / "data";
        options.modules = {&dw::GameWiring()};
        h = std::make_unique<dw::Harness>(options);
        StartHub();
        RunCache(AdKind::AIAD);
        EXPECT_EQ(Files("AIAD/Texture"), c.icons);
    }
}

TEST_F(Cache, AFailedPictureIsRememberedOnceAndForgottenWhenItArrives) {
    ServeAd(AdDocument());
    Serve(AdPicture("icon_b.png"), Status(404, "Not Found"));
    RunCache(AdKind::AD);
    EXPECT_EQ(Missing(AdKind::AD), "icon_b.png|");
    EXPECT_TRUE(h->LogContains("HTTP/1.1 404 Not Found:" + server.Url(AdPicture("icon_b.png"))));
    EXPECT_TRUE(Has("AD/Texture/poster_c.jpg")) << "the run goes on with the next picture";
    // The document is stored although a picture failed. At the next run the versions are therefore
    // equal, and it takes the missing list or the check for the file on disk to bring the picture
    // back.
    EXPECT_EQ(Read("AD/AdConfig.json"), adDocument);

    Restart();
    // This run asks for the picture twice, first from the missing list and then because the file
    // is still absent, so the count goes from 1 to 3. The second failure must not add a second
    // entry.
    RunCache(AdKind::AD);
    EXPECT_EQ(Missing(AdKind::AD), "icon_b.png|") << "once, however often it fails";
    EXPECT_EQ(server.Hits(AdPicture("icon_b.png")), 3) << "retried from the list, then as missing on disk";

    Serve(AdPicture("icon_b.png"), "icon_b.png v1");
    Restart();
    // The list is worked through before the files on disk are checked. The retry now stores the
    // picture, the later check finds it, and the count rises by one, from 3 to 4.
    RunCache(AdKind::AD);
    EXPECT_EQ(Missing(AdKind::AD), "");
    EXPECT_EQ(Read("AD/Texture/icon_b.png"), "icon_b.png v1");
    EXPECT_EQ(server.Hits(AdPicture("icon_b.png")), 4) << "the retry got it, so it is not missing any more";
}

TEST_F(Cache, TheMissingListKeepsWholeNames) {
    MgrData* data = Data();
    // The repeated ab.png adds nothing, and entries keep the order in which they were added.
    // Duplicates have to be found by whole entry: a plain text search for "b.png|" would already
    // match inside "ab.png|" and lose the second name.
    for (const char* name : {"ab.png", "b.png", "ab.png", "x.jpg"}) data->AddMissingTexture(AdKind::AD, name);
    EXPECT_EQ(Missing(AdKind::AD), "ab.png|b.png|x.jpg|") << "b.png is its own entry although ab.png contains it";
    data->RemoveMissingTexture(AdKind::AD, "b.png");
    EXPECT_EQ(Missing(AdKind::AD), "ab.png|x.jpg|") << "removing b.png leaves ab.png whole";
    EXPECT_EQ(data->MissingTextures(AdKind::AD), (std::vector<std::string>{"ab.png", "x.jpg"}));
    EXPECT_TRUE(h->LogContains("1 x.jpg"));
    EXPECT_EQ(Missing(AdKind::AIAD), "") << "one list per kind";
    // A list written by an older build reads the same.
    Prefs::SetString("AIADMissingTexturePathCollection", "a.png||b.jpg|");
    // Splitting at the bars gives a.png, an empty piece, b.jpg and another empty piece after the
    // last bar. Empty pieces are dropped, so they never become names to download.
    EXPECT_EQ(data->MissingTextures(AdKind::AIAD), (std::vector<std::string>{"a.png", "b.jpg"}));
}

TEST_F(Cache, PictureFailuresAreRememberedAndTheRunGoesOn) {
    struct Case {
        const char* what;
        std::function<Response()> response;
        // The expected text before the colon and the picture's address in the log. Where it is
        // empty, the check comes down to the colon followed by that address.
        const char* log;
    };
    const std::vector<Case> cases = {
        {"not found", [] { return Status(404, "Not Found"); }, "HTTP/1.1 404 Not Found"},
        {"server error", [] { return Status(500, "Internal Server Error"); }, "HTTP/1.1 500 Internal Server Error"},
        {"stalls", [] {
             Response r = Ok("partial");
             r.mode = Response::Mode::HeadersThenHang;
             return r;
         }, ""},
        {"never answers", [] {
             Response r;
             r.mode = Response::Mode::NeverAnswer;
             return r;
         }, ""},
        {"over the size cap", [] { return Ok(std::string(65 * 1024, 'x')); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        std::filesystem::remove_all(DataPath("AD"));
        // The missing list lives in the preferences, not in the AD folder, so deleting the folder
        // does not clear it. An entry left by the case before would hide that this case failed to
        // record its own.
        Prefs::DeleteKey("ADMissingTexturePathCollection");
        ServeAd(AdDocument());
        // This has to come after ServeAd, which puts up good answers for all pictures of the
        // document and would replace the failing one. The size case sends a complete body of 65 *
        // 1024 = 66560 bytes, so nothing but its length can make it fail.
        Serve(AdPicture("poster_a.jpg"), c.response());
        h->ClearLog();
        RunCache(AdKind::AD);
        EXPECT_EQ(Missing(AdKind::AD), "poster_a.jpg|");
        EXPECT_FALSE(Has("AD/Texture/poster_a.jpg")) << "nothing half-written";
        // Items are handled in document order, so app 13's button comes after the poster of app 11
        // that failed.
        EXPECT_TRUE(Has("AD/Texture/btn_en_c.png")) << "the pictures after it still arrive";
        EXPECT_EQ(Read("AD/AdConfig.json"), adDocument);
        EXPECT_TRUE(h->LogContains(c.log + std::string(":") + server.Url(AdPicture("poster_a.jpg"))));
    }
}

TEST_F(Cache, ABadServerDocumentLeavesTheCacheAsItWas) {
    ServeAd(AdDocument());
    ServeTop(TopDocument());
    RunCache(AdKind::AD);
    RunCache(AdKind::AIAD);
    const auto before = Snapshot();
    // Counted over everything requested so far. Any picture request in the cases below, whichever
    // cache makes it, changes this number.
    const int pictureRequests = Requests("/Texture/");

    struct Case {
        const char* what;
        std::function<Response()> response;
        const char* log;
    };
    // Each answer is served in place of both documents, so the body with wrong types has a mistake
    // for each reader. The expected message is the top cache's: the first unit has a proper
    // number, the second does not, and counting from 0 that is index 1.
    const std::vector<Case> cases = {
        {"not found", [] { return Status(404, "Not Found"); }, "HTTP/1.1 404 Not Found:"},
        {"stalls", [] {
             Response r = Ok("{\"Type\": 1, ");
             r.mode = Response::Mode::HeadersThenHang;
             return r;
         }, ":http://"},
        {"over the size cap", [] { return Ok("{\"Type\": 1, \"OthersAdd\": \"" + std::string(70 * 1024, 'x') + "\"}"); }, ":http://"},
        {"broken JSON", [] { return Ok("{\"Type\": 1, \"ADItemMessages\": [ {\"AppID\": 11,"); }, "line"},
        {"wrong types", [] { return Ok(R"({"ADItemMessages": [{"AppID": "eleven"}], "ADUnitMessages": [{"AppID": 11}, {"AppID": "twelve"}]})"); },
         "$.ADUnitMessages[1].AppID: expected integer, got string"},
        {"not an object", [] { return Ok("[1, 2, 3]"); }, "expected object"},
    };
    // The cases share one filled cache without refilling it. That works because each must leave
    // files and picture requests untouched; a case that changes something makes the ones after it
    // fail as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(Ad("AdConfig.json"), c.response());
        Serve(Top("AdTopConfig.json"), c.response());
        Restart();
        RunCache(AdKind::AD);
        RunCache(AdKind::AIAD);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Requests("/Texture/"), pictureRequests) << "no picture is asked for";
        EXPECT_TRUE(h->LogContains(c.log));
        EXPECT_FALSE(h->LogContains("LoadAdTextureComplete耗时"));
        EXPECT_FALSE(h->LogContains("LoadAiAdTextureComplete耗时"));
    }
}

TEST_F(Cache, AnUnreadableCachedDocumentFetchesEveryFlaggedPictureAgain) {
    ServeAd(AdDocument());
    ServeTop(TopDocument());
    RunCache(AdKind::AD);
    RunCache(AdKind::AIAD);
    // Cut off in the middle of a name, as a broken write might leave it. Without a readable old
    // document there are no local versions to compare with, so the pictures count as outdated even
    // though their files are present.
    Write("AD/AdConfig.json", "{\"Type\": 1, \"ADItem");
    Write("AIAD/AdTopConfig.json", "not json");
    Restart();
    RunCache(AdKind::AD);
    RunCache(AdKind::AIAD);
    for (const auto& name : kAdPictures) EXPECT_EQ(server.Hits(AdPicture(name)), 2) << name;
    EXPECT_EQ(server.Hits(TopPicture("top_a.png")), 2);
    EXPECT_EQ(Read("AD/AdConfig.json"), adDocument) << "the good document replaces the broken one";
    EXPECT_EQ(Read("AIAD/AdTopConfig.json"), topDocument);
}

TEST_F(Cache, EmptyPictureNamesAreNeverRequested) {
    json blank = Item(15, 1, "e");
    // The item keeps its flags on and loses only the names. The run is thus asked for pictures it
    // cannot name, and must neither request them, count them as downloads nor put them on the
    // missing list.
    for (const char* field : {"TitleButtonTexNameEn", "TitleButtonTexNameCn", "BigAdTexName", "IconAdTexName"}) blank[field] = "";
    json unit = Unit(11, 1, "a");
    unit["iconName"] = "";
    json own = Unit(7, 1, "self");
    own["GoogleSmartAdList"] = {11};
    ServeAd({{"ADItemMessages", {blank}}});
    ServeTop({{"ADUnitMessages", {own, unit}}});
    RunCache(AdKind::AD);
    RunCache(AdKind::AIAD);
    EXPECT_EQ(Requests("/Texture/"), 0);
    EXPECT_TRUE(h->LogContains("需要下载的文件数量：0"));
    EXPECT_EQ(Missing(AdKind::AD), "");
    EXPECT_EQ(Missing(AdKind::AIAD), "");
    EXPECT_TRUE(Has("AD/AdConfig.json"));

    // Straight from the list as well.
    Data()->AddMissingTexture(AdKind::AD, ".png");
    // The entry ".png" is what an empty name becomes once its extension is added. It is not empty
    // itself, so the retry from the list has to turn it down separately.
    Restart();
    RunCache(AdKind::AD);
    EXPECT_EQ(Requests("/Texture/"), 0);
}

TEST_F(Cache, ACacheBustingNameIsFetchedWholeAndStoredUnderItsStem) {
    Serve(AdPicture("pic"), "fresh");
    // Runs the download routine by itself, without a document or a cache run, so the name reaches
    // it exactly as given here.
    RoutineHandle run = Data()->StartRoutine(
        Data()->DownloadTexture(AdKind::AD, server.Url(Ad("Texture/")), DataPath("AD/Texture"), "pic?t=7"));
    ASSERT_TRUE(StepUntil([&] { return !run.running(); }));
    // The part from the question mark on belongs to the request but not to the file: "pic?t=7" is
    // asked for in full and stored as "pic".
    EXPECT_EQ(Requests("/us/ad2/Texture/pic?t=7"), 1);
    EXPECT_EQ(Files("AD/Texture"), std::vector<std::string>{"pic"});
    EXPECT_EQ(Read("AD/Texture/pic"), "fresh");
    EXPECT_TRUE(h->LogContains("缓存路径：" + DataPath("AD/Texture") + "/pic?t=7"));
}

TEST_F(Cache, PictureNamesCannotReachOutsideTheTextureFolder) {
    json item = Item(11, 1, "a");
    // The names differ in kind: parent steps inside a longer path, a bare parent step, a plain
    // subfolder and, for app 12, a backslash. App 12's other names stay ordinary, so its button
    // and poster must still arrive.
    item["IconAdTexName"] = "up/../../escaped";
    item["BigAdTexName"] = "..";
    item["TitleButtonTexNameEn"] = "sub/dir";
    json other = Item(12, 1, "b");
    other["IconAdTexName"] = "..\\win";
    json own = Unit(7, 1, "self");
    own["GoogleSmartAdList"] = {11};
    json unit = Unit(11, 1, "a");
    unit["iconName"] = "../AdTopConfig";
    ServeAd({{"ADItemMessages", {item, other}}});
    ServeTop({{"ADUnitMessages", {own, unit}}});
    // Both files lie where the names would lead if followed. From ad2/Texture, "up/../../escaped"
    // ends at ad2/escaped.png, and "../AdTopConfig" ends at adtop/AdTopConfig.png. A request for
    // them would succeed and leave a file behind, instead of passing unnoticed as a 404.
    Serve("/us/ad2/escaped.png", "outside");
    Serve("/us/adtop/AdTopConfig.png", "outside");
    Data()->AddMissingTexture(AdKind::AIAD, "x/../../prefs.db");
    RunCache(AdKind::AD);
    RunCache(AdKind::AIAD);

    std::vector<std::string> everything;
    for (const auto& e : std::filesystem::recursive_directory_iterator(h->dataDir()))
        everything.push_back(std::filesystem::relative(e.path(), h->dataDir()).string());
    std::sort(everything.begin(), everything.end());
    // Drops only paths that begin with prefs.db, the preference store at the top of the data
    // folder. The list entry "x/../../prefs.db" would lead from AIAD/Texture to AIAD/prefs.db,
    // which begins differently and would still show up in the comparison.
    std::erase_if(everything, [](const std::string& p) { return p.rfind("prefs.db", 0) == 0; });
    EXPECT_EQ(everything, (std::vector<std::string>{"AD", "AD/AdConfig.json", "AD/Texture", "AD/Texture/btn_en_b.png",
                                                    "AD/Texture/poster_b.jpg",
                                                    "AIAD", "AIAD/AdTopConfig.json", "AIAD/Texture"}));
    EXPECT_EQ(Requests(".."), 0) << "such names are not even asked for";
    EXPECT_EQ(Requests("sub/dir"), 0);
    EXPECT_TRUE(h->LogContains("escaped"));
    // The lookup rule never reads such a name from the cache either.
    EXPECT_EQ(Data()->TextureAddress(AdKind::AIAD, "http://s/adtop/", "../AdTopConfig.json"), "http://s/adtop/Texture/../AdTopConfig.json");
}

TEST_F(Cache, OfflineAtTheStartNothingChanges) {
    ServeAd(AdDocument());
    ServeTop(TopDocument());
    Serve(AdPicture("icon_b.png"), Status(404, "Not Found"));
    RunCache(AdKind::AD);
    RunCache(AdKind::AIAD);
    // With both versions raised to 7 and icon_b.png on the missing list, a run with a network
    // would have plenty to fetch. Only then do unchanged counters and files show that the run
    // stopped at the start.
    ServeAd(AdDocument(7, 7));
    const auto before = Snapshot();
    const std::string missing = Missing(AdKind::AD);
    const size_t requests = server.Received().size();

    Restart();
    Platform::SetNetworkReachable(false);
    h->ClearLog();
    RunCache(AdKind::AD);
    RunCache(AdKind::AIAD);
    EXPECT_EQ(server.Received().size(), requests);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Missing(AdKind::AD), missing);
    EXPECT_FALSE(h->LogContains("开始缓存"));
}

TEST_F(Cache, ARunKilledHalfwayIsComparedAgainstTheOldDocumentNextTime) {
    ServeAd(AdDocument());
    RunCache(AdKind::AD);
    // A copy is needed because the next ServeAd replaces adDocument with version 2.
    const std::string v1 = adDocument;

    // Version 2 of app 11; its poster comes half-way and then hangs until the run is killed.
    ServeAd(AdDocument(2));
    Response hanging = Ok(std::string(4000, 'p'));
    hanging.mode = Response::Mode::HalfThenGate;
    Serve(AdPicture("poster_a.jpg"), hanging);
    Restart();
    Data()->StartAdCache();
    const RoutineHandle run = Data()->adCacheRun;
    // The first hit belongs to the completed run, so the second means the hanging request is under
    // way. The few extra steps give the first half of the body time to arrive before the game is
    // ended.
    ASSERT_TRUE(StepUntil([&] { return server.Hits(AdPicture("poster_a.jpg")) == 2; }));
    h->Step(5);
    EXPECT_TRUE(run.running());
    Restart();  // the game is killed here
    // The document is written after the pictures, so the disk still says version 1. The next run
    // compares 2 with 1 and fetches all three pictures of app 11 again, whichever of them the
    // ended run had already stored.
    EXPECT_EQ(Read("AD/AdConfig.json"), v1) << "the old document stays until a run completes";
    EXPECT_EQ(Read("AD/Texture/poster_a.jpg"), "poster_a.jpg v1") << "no half-written picture";

    // Serving the document again also replaces the hanging poster with a complete one, so this run
    // can finish.
    ServeAd(AdDocument(2));
    RunCache(AdKind::AD);
    EXPECT_EQ(Read("AD/AdConfig.json"), adDocument);
    for (const char* name : {"btn_en_a.png", "icon_a.png", "poster_a.jpg"})
        EXPECT_EQ(Read(std::string("AD/Texture/") + name), std::string(name) + " v2") << name;
}

TEST_F(Cache, TheChineseCornerButtonPictureIsCachedForChinese) {
    h.reset();
    dw::EngineOptions options;
    options.lang = "zh-CN";
    // The overrides and the language are both in place before the new harness is built. Serving
    // the document after StartHub is early enough here, since a paid flavour waits for RunCache.
    dw::GameSettings::SetOverrides({{"export-model", "Release"}, {"export-type", "GooglePaid"}});
    options.modules = {&dw::GameWiring()};
    h = std::make_unique<dw::Harness>(options);
    StartHub();
    ServeAd(AdDocument());
    RunCache(AdKind::AD);
    EXPECT_TRUE(Has("AD/Texture/btn_cn_a.png"));
    EXPECT_FALSE(Has("AD/Texture/btn_en_a.png"));
    // The English one then comes from the server until a run caches it.
    EXPECT_EQ(Data()->TextureAddress(AdKind::AD, "http://s/ad2/", "btn_en_a.png"), "http://s/ad2/Texture/btn_en_a.png");
}

}  // namespace
