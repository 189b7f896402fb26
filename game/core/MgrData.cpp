/*
 * Compares two promotion documents from the server with their copies on disk and downloads the
 * pictures that are outdated or absent; it also hands out the digger configuration. Awake sets the
 * data paths before Start may launch the two cache routines, which run independently of each
 * other. Both follow one path: fetch the server document, read the cached one, retry remembered
 * failures, compare versions, download one picture at a time, then store the new document.
 * DownloadTexture is the shared last step and keeps the list of failed names in the preferences,
 * which is how a failure in one run reaches the next.
 */
#include "game/core/MgrData.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequest.h"
#include "game/core/App.h"
#include "game/promotion/AdMessage.h"
#include "game/promotion/AiAdMessage.h"
#include "game/promotion/PromotionHosts.h"
#include "game/promotion/PromotionRequests.h"
#include "game/promotion/StoreColumn.h"
#include "game/services/MgrLanguage.h"
#include "game/services/RealTime.h"
#include <algorithm>
#include <optional>

namespace dw {
namespace {

// ".png" (an empty picture name with its extension) names nothing.
bool NamesAPicture(const std::string& name) { return !name.substr(0, name.find('.')).empty(); }

// "pic?t=7" is fetched under its whole name but kept as "pic".
std::string StoredName(const std::string& name) {
    // The cut is at the first '?', wherever "?t=" itself stands; a name without "?t=" keeps any
    // '?' it has.
    return name.find("?t=") == std::string::npos ? name : name.substr(0, name.find('?'));
}

// Without a language manager this is false, so the English button picture is chosen.
bool IsChinese() {
    MgrLanguage* language = App::Language();
    return language && language->CurrentLanguage() == LanguageType::Chinese;
}

// A name that SafeJoin refuses counts as not cached.
bool CachedFileExists(const std::string& directory, const std::string& name) {
    const auto path = Files::SafeJoin(directory, name);
    return path && Files::Exists(*path);
}

// Empty pieces are dropped, so the separator that ends a stored list adds no entry: "a.png|b.png|"
// gives two names, and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The last piece gets a separator too, because AddMissingTexture appends its name straight to the
// stored text. An empty list gives an empty text.
std::string Join(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (const auto& p : pieces) text += p + separator;
    return text;
}

// Must match the "AD/" and "AIAD/" paths written out in the cache routines, or TextureAddress
// would look in another folder than the one they fill.
const char* FolderOf(AdKind kind) { return kind == AdKind::AD ? "AD" : "AIAD"; }

}  // namespace

void MgrData::Awake() {
    const std::string data = Paths::PersistentDataPath();
    LocalCachaUrl = data + "/";
    LocalDownloadUrl = "file://" + PromotionHosts::EscapedPath(data) + "/";
}

void MgrData::Start() {
    // Replaces the defaults CarInfo() may have made earlier, so a reference taken before this
    // point must not be kept.
    C_SaveCarInfo = std::make_unique<SaveCarInfo>("车1", "吊臂大1", "吊臂小5", "轮1", "轮1", "工具1");
    // The hub has made every manager by now. HuaWeiFree waits for the privacy consent.
    if (App* app = App::Instance(); app && (app->_ExportType == ExportType::GoogleFree || app->_ExportType == ExportType::AmazonFree)) {
        StartAdCache();
        StartAdTopCache();
    }
}

SaveCarInfo& MgrData::CarInfo() {
    // Asked for before the manager's first frame (a test, or the very first scene): the defaults.
    if (!C_SaveCarInfo) C_SaveCarInfo = std::make_unique<SaveCarInfo>();
    return *C_SaveCarInfo;
}

// Gives an empty string when there is no App, the flavour is not listed or its host is empty. The
// folder is appended directly, so a configured host has to end in a slash.
std::string MgrData::BaseFor(AdKind kind) const {
    App* app = App::Instance();
    if (!app) return {};
    const PromotionHosts hosts = PromotionHosts::Load();
    std::string host;
    switch (app->_ExportType) {
        case ExportType::GoogleFree: case ExportType::GooglePaid: host = hosts.usServer; break;
        case ExportType::AmazonFree: case ExportType::AmazonPaid: host = hosts.usThirdMirror; break;
        case ExportType::HuaWeiFree: case ExportType::HuaWeiPaid: host = hosts.chinaSecondMirror; break;
        // The country is read on each call; while storeCountryCode is empty the address is the one
        // used outside "CN".
        case ExportType::ApplePay: host = storeCountryCode == "CN" ? hosts.chinaServer : hosts.usSecondMirror; break;
        default: return {};
    }
    if (host.empty()) return {};
    return host + (kind == AdKind::AD ? "ad2/" : "adtop/");
}

std::string MgrData::AdServerUrl() const { return BaseFor(AdKind::AD); }
std::string MgrData::AdTopServerUrl() const { return BaseFor(AdKind::AIAD); }

// Does not look for a run still in progress: a second call starts another and adCacheRun then
// follows the newer one.
void MgrData::StartAdCache() {
    if (isCachaAD) adCacheRun = StartRoutine(AdCacheRoutine(), "AdCacheRoutine");
}

void MgrData::StartAdTopCache() {
    if (isCachaAD) adTopCacheRun = StartRoutine(AdTopCacheRoutine(), "AdTopCacheRoutine");
}

// These keys name lists already saved on devices; renaming one loses track of the failed pictures
// stored under it.
const char* MgrData::MissingTextureKey(AdKind kind) {
    return kind == AdKind::AD ? "ADMissingTexturePathCollection" : "AIADMissingTexturePathCollection";
}

// The list is kept as whole names, each followed by the separator; a name is looked for
// and removed as a whole entry, so "b.png" is neither hidden by nor cut out of "ab.png".
void MgrData::AddMissingTexture(AdKind kind, const std::string& name) {
    // The name is stored as it was requested, with any "?t=" part, because the next run asks the
    // server for exactly this text.
    const std::string key = MissingTextureKey(kind);
    const std::string value = Prefs::GetString(key);
    const auto pieces = Split(value, listSeparator);
    if (std::find(pieces.begin(), pieces.end(), name) != pieces.end()) return;
    // With "a.png|" stored, adding "b.png" gives "a.png|b.png|".
    const std::string updated = value + name + listSeparator;
    Prefs::SetString(key, updated);
    App::Log(updated);
}

// DownloadTexture calls this after each stored picture, whether or not the name was listed. The
// preference is written only when an entry really went, which the two sizes tell.
void MgrData::RemoveMissingTexture(AdKind kind, const std::string& name) {
    const std::string key = MissingTextureKey(kind);
    if (!Prefs::HasKey(key)) return;
    auto pieces = Split(Prefs::GetString(key), listSeparator);
    const auto before = pieces.size();
    std::erase(pieces, name);
    if (pieces.size() != before) Prefs::SetString(key, Join(pieces, listSeparator));
}

// Returns a copy, so the routines can walk it while DownloadTexture changes the stored list
// underneath.
std::vector<std::string> MgrData::MissingTextures(AdKind kind) {
    const auto pieces = Split(Prefs::GetString(MissingTextureKey(kind)), listSeparator);
    for (size_t i = 0; i < pieces.size(); ++i) App::Log(std::to_string(i) + " " + pieces[i]);
    return pieces;
}

std::string MgrData::TextureAddress(AdKind kind, const std::string& serverBase, const std::string& name) const {
    const std::string folder = std::string(FolderOf(kind)) + "/Texture";
    // The name is escaped here because the result is an address, while the existence check above
    // it needs the raw file name.
    if (CachedFileExists(LocalCachaUrl + folder, name)) return LocalDownloadUrl + folder + "/" + UrlPolicy::Escape(name);
    return serverBase + "Texture/" + name;
}

Routine MgrData::DownloadTexture(AdKind kind, std::string base, std::string directory, std::string name) {
    if (!NamesAPicture(name)) co_return;
    // A name from a document must not write outside the directory.
    const auto path = Files::SafeJoin(directory, StoredName(name));
    // Refused before any request is made, and not added to the missing list, since a retry would
    // be refused in the same way.
    if (!path) {
        App::LogWarning(std::string("MgrData: the ") + FolderOf(kind) + " picture \"" + name + "\" would be stored outside " +
                        directory + "; not fetched");
        co_return;
    }
    auto request = PromotionRequests::Picture(base + name);
    co_await request;
    // A failed request and a failed write end alike: the name goes on the missing list. Only a
    // picture that is on disk is taken off it.
    if (request->error().empty()) {
        if (Files::CreateDirectories(directory) && Files::WriteAllBytes(*path, request->bytes())) {
            RemoveMissingTexture(kind, name);
            App::Log("缓存路径：" + directory + "/" + name);
        } else {
            AddMissingTexture(kind, name);
        }
    } else {
        AddMissingTexture(kind, name);
        App::LogWarning(request->error() + ":" + base + name);
    }
    // Reached after success and failure alike; the early returns above come before the request
    // exists.
    request->Release();
}

// One run for the AD kind. An item counts as current when the cached document has its AppID with
// the same or a higher version; then just its absent pictures are fetched, otherwise its flagged
// pictures are fetched again over the old files.
Routine MgrData::AdCacheRoutine() {
    // What lives across a wait is declared here, at the top: GCC 12 destroys objects made in
    // an inner block around a co_await twice.
    std::vector<uint8_t> serverBytes;
    std::shared_ptr<WebRequest> serverRequest, cachedRequest;
    std::vector<std::string> missing, downloads;
    // 1.
    if (!Platform::IsNetworkReachable()) co_return;
    App::Log("-------------------------------------------LoadAdTextureComplete:开始缓存");
    const std::string base = AdServerUrl();
    const std::string savePath = Paths::PersistentDataPath();
    App::Log("AD服务器地址：" + base);
    App::Log("AD保存路径地址：" + savePath);
    App::Log("AD加载本地路径地址：" + LocalCachaUrl);
    co_await Wait(0.1f);

    // 2.
    serverRequest = PromotionRequests::Document(base + "AdConfig.json");
    co_await serverRequest;
    // The raw bytes are kept beside the parsed message so that the document can later be stored
    // exactly as it was received.
    const std::optional<AdMessage> server = PromotionRequests::Read<AdMessage>(*serverRequest, &serverBytes);
    // Without a readable server document the run ends here, leaving the cached document and
    // pictures as they were.
    if (!server) co_return;

    // 3.
    const std::string directory = LocalCachaUrl + "AD/Texture";
    if (!Files::DirectoryExists(directory)) {
        App::Log("AD/Texture文件夹不存在，需要创建新的文件夹");
        Files::CreateDirectories(directory);
    }
    // On a first run the server document is stored at once and read back in step 4. Its versions
    // then equal the server's, so step 6 treats the items as current and queues whatever is not on
    // disk.
    if (!Files::Exists(LocalCachaUrl + "AD/AdConfig.json")) {
        App::Log("AD/AdConfig 不存在，需要创建新的文件");
        Files::WriteAllBytes(LocalCachaUrl + "AD/AdConfig.json", serverBytes);
    }

    // 4.
    cachedRequest = PromotionRequests::Document(LocalDownloadUrl + "AD/AdConfig.json");
    co_await cachedRequest;
    const std::optional<AdMessage> cached = PromotionRequests::Read<AdMessage>(*cachedRequest);

    // 5.
    const std::string textures = base + "Texture/";
    // Retried before the comparison, so a picture that arrives now is found on disk in step 6 and
    // not queued again for a current item.
    missing = MissingTextures(AdKind::AD);
    for (size_t i = 0; i < missing.size(); ++i) co_await DownloadTexture(AdKind::AD, textures, directory, missing[i]);

    // 6.
    const float started = RealTime::Now();
    if (cached) App::Log(" AD Local config");
    for (const AdItemMessage& s : server->ADItemMessages) {
        // An empty texture name becomes just ".png" or ".jpg", which NamesAPicture recognises;
        // such entries never reach the network.
        const std::string button = (IsChinese() ? s.TitleButtonTexNameCn : s.TitleButtonTexNameEn) + ".png";
        const std::string icon = s.IconAdTexName + ".png";
        const std::string poster = s.BigAdTexName + ".jpg";
        // Without a readable cached document nothing says the pictures on disk are current.
        bool current = false;
        if (cached) {
            for (const AdItemMessage& local : cached->ADItemMessages) {
                if (local.AppID != s.AppID) continue;
                App::Log("server/local " + std::to_string(s.Version) + " : " + std::to_string(local.Version));
                // Server version 3 against local 3 or 4 is current; against local 2 the loop goes
                // on, and without a better match the pictures are downloaded again.
                if (local.Version >= s.Version) {
                    current = true;
                    break;
                }
            }
        }
        // RandomAd governs the icon, RandomAdPoster the button and the poster, in both branches.
        // An item with neither flag queues nothing.
        if (current) {
            auto addIfMissing = [&](const std::string& name, bool flagged, const char* label) {
                if (!NamesAPicture(name) || !flagged || CachedFileExists(directory, name)) return;
                App::Log(std::string(label) + directory + "/" + name);
                downloads.push_back(name);
            };
            addIfMissing(button, s.RandomAdPoster, "[补充下载]_btnTexName : ");
            addIfMissing(icon, s.RandomAd, "[补充下载]_iconTexName : ");
            addIfMissing(poster, s.RandomAdPoster, "[补充下载]_bigAdTexName : ");
        } else {
            App::Log("[覆盖下载]" + button + "|" + icon + "|" + poster);
            // No check for an existing file here: the version is newer, so a picture of the same
            // name on disk has to be overwritten.
            if (s.RandomAd) downloads.push_back(icon);
            if (s.RandomAdPoster) {
                downloads.push_back(button);
                downloads.push_back(poster);
            }
        }
    }

    // 7.
    App::Log("需要下载的文件数量：" + std::to_string(downloads.size()));
    // Each download is awaited before the next starts, so one picture is in flight per routine.
    for (size_t i = 0; i < downloads.size(); ++i) {
        App::Log(std::to_string(i) + "/" + std::to_string(downloads.size()));
        co_await DownloadTexture(AdKind::AD, textures, directory, downloads[i]);
    }

    // 8. Only a complete run replaces the cached document, so an interrupted one is compared again.
    App::Log("-------------------------------------------LoadAdTextureComplete耗时:" + std::to_string(RealTime::Now() - started));
    // This is the same file as in step 3. It is replaced even if single pictures failed; those are
    // on the missing list, so the next run retries them although the versions then match.
    Files::WriteAllBytes(savePath + "/AD/AdConfig.json", serverBytes);
}

// Same course as AdCacheRoutine, but limited to the units that this app's own entry in the
// document lists for the current store column.
Routine MgrData::AdTopCacheRoutine() {
    // Declared at the top for the same reason as in AdCacheRoutine.
    std::vector<uint8_t> serverBytes;
    std::shared_ptr<WebRequest> serverRequest, cachedRequest;
    std::vector<std::string> missing, downloads;
    // 1.
    if (!Platform::IsNetworkReachable()) co_return;
    App::Log("---------------------------------------------------LoadAiAdTextureComplete:开始缓存");
    const std::string base = AdTopServerUrl();
    App::Log("AIAD服务器地址：" + base);
    App::Log("AIAD保存路径地址：" + Paths::PersistentDataPath());
    App::Log("AIAD加载本地路径地址：" + LocalCachaUrl);
    co_await Wait(0.1f);

    // 2.
    serverRequest = PromotionRequests::Document(base + "AdTopConfig.json");
    co_await serverRequest;
    const std::optional<AiAdMessage> server = PromotionRequests::Read<AiAdMessage>(*serverRequest, &serverBytes);
    const float started = RealTime::Now();
    if (!server) co_return;

    // 3.
    const std::string directory = LocalCachaUrl + "AIAD/Texture";
    const std::string cachedFile = LocalCachaUrl + "AIAD/AdTopConfig.json";
    if (!Files::DirectoryExists(directory)) {
        App::Log("不存在AIAD/Texture文件夹，路径：" + directory);
        Files::CreateDirectories(directory);
    }
    if (!Files::Exists(cachedFile)) {
        App::Log("不存在AIAD/AdTopConfig.json文件，路径：" + cachedFile);
        Files::WriteAllBytes(cachedFile, serverBytes);
    }

    // 4.
    cachedRequest = PromotionRequests::Document(LocalDownloadUrl + "AIAD/AdTopConfig.json");
    co_await cachedRequest;
    const std::optional<AiAdMessage> cached = PromotionRequests::Read<AiAdMessage>(*cachedRequest);

    // 5.
    const std::string textures = base + "Texture/";
    missing = MissingTextures(AdKind::AIAD);
    for (size_t i = 0; i < missing.size(); ++i) co_await DownloadTexture(AdKind::AIAD, textures, directory, missing[i]);

    // 6.
    std::vector<AdUnitMessage> units, cachedUnits;
    App* app = App::Instance();
    // Without an App the id searched for is 0.
    const int ownId = app ? app->_AppID : 0;
    const auto own = std::find_if(server->ADUnitMessages.begin(), server->ADUnitMessages.end(),
                                  [&](const AdUnitMessage& u) { return u.AppID == ownId; });
    // When the document has no entry for this app, both lists stay empty: no unit picture is
    // queued, yet the document is still stored at the end.
    if (own != server->ADUnitMessages.end()) {
        const auto& ids = StoreColumn::UnitList(*own, StoreColumn::Current(), server->Type != 0);
        // The id list decides the order of the downloads. An id without a matching unit in the
        // document adds nothing.
        for (int id : ids) {
            for (const AdUnitMessage& u : server->ADUnitMessages)
                if (u.AppID == id) units.push_back(u);
            if (cached) {
                App::Log("AIAD 本地文件存在，需要对比版本号！");
                for (const AdUnitMessage& u : cached->ADUnitMessages)
                    if (u.AppID == id) cachedUnits.push_back(u);
            } else {
                App::Log("AIAD 本地文件不存在，需要重新加载！");
            }
        }
    }
    App::Log("_unitList : " + std::to_string(units.size()));

    // 7.
    for (const AdUnitMessage& u : units) {
        const std::string icon = u.iconName + ".png";
        if (cached) {
            const auto local = std::find_if(cachedUnits.begin(), cachedUnits.end(),
                                            [&](const AdUnitMessage& c) { return c.AppID == u.AppID; });
            const bool exists = CachedFileExists(directory, icon);
            App::Log("该路径：" + directory + "/" + icon + "  是否存在：" + (exists ? "True" : "False"));
            // A picture is skipped only if its unit was cached, the cached version is not older
            // and the file exists. Local 2 against server 2 with the file gone still downloads, as
            // does local 1 against server 2 with the file present.
            if (local != cachedUnits.end() && local->Version >= u.Version && exists) continue;
        }
        App::Log("AIAD覆盖/新增下载" + icon);
        downloads.push_back(icon);
    }

    // 8.
    App::Log("AIAD Download count : " + std::to_string(downloads.size()));
    for (size_t i = 0; i < downloads.size(); ++i) co_await DownloadTexture(AdKind::AIAD, textures, directory, downloads[i]);

    // 9.
    App::Log("---------------------------------------------------LoadAiAdTextureComplete耗时:" +
             std::to_string(RealTime::Now() - started));
    // Written last, so a run cut short leaves the older versions in place and the next run
    // compares against them again.
    Files::WriteAllBytes(cachedFile, serverBytes);
}

}  // namespace dw
