/*
 * Builds the set of promotion addresses. The constructor fills every member with a shipped folder,
 * Load lays the settings section over that, and Expand then turns each address into a usable one,
 * using EscapedPath for the folder text. A record that was only constructed still holds the raw
 * token, so code that wants addresses to fetch from goes through Load.
 */
#include "game/promotion/PromotionHosts.h"

#include "engine/core/Log.h"
#include "engine/net/JsonRecord.h"
#include "engine/net/UrlPolicy.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Paths.h"

namespace dw {
namespace {
const char* const kShippedHost = "file://{StreamingAssets}/Promotion/";
const char* const kShippedFallback = "file://{StreamingAssets}/Promotion/ad2/";
const std::string kStreamingToken = "{StreamingAssets}";

}  // namespace

PromotionHosts::PromotionHosts()
    : usServer(kShippedHost),
      usSecondMirror(kShippedHost),
      usThirdMirror(kShippedHost),
      chinaServer(kShippedHost),
      chinaSecondMirror(kShippedHost),
      fallbackAdUrl(kShippedFallback) {}

void PromotionHosts::Describe(JsonFields& f) {
    f("usServer", usServer);
    f("usSecondMirror", usSecondMirror);
    f("usThirdMirror", usThirdMirror);
    f("chinaServer", chinaServer);
    f("chinaSecondMirror", chinaSecondMirror);
    f("fallbackAdUrl", fallbackAdUrl);
}

PromotionHosts PromotionHosts::Load() {
    PromotionHosts hosts;
    const auto& json = GameSettings::Json();
    if (const auto it = json.find("promotion"); it != json.end()) {
        std::string error;
        if (auto read = JsonRecord::FromJson<PromotionHosts>(*it, &error, "settings.json: promotion"))
            hosts = std::move(*read);
        else
            Log::Error(error + "; using the shipped promotion catalogue");
    }
    // Runs whether the section was read, broken or absent, because the shipped defaults carry the
    // token too.
    for (std::string* address : {&hosts.usServer, &hosts.usSecondMirror, &hosts.usThirdMirror, &hosts.chinaServer,
                                 &hosts.chinaSecondMirror, &hosts.fallbackAdUrl})
        *address = Expand(std::move(*address));
    return hosts;
}

std::string PromotionHosts::Expand(std::string address) {
    if (address.empty()) return address;
    for (size_t at = address.find(kStreamingToken); at != std::string::npos; at = address.find(kStreamingToken, at)) {
        const std::string path = EscapedPath(Paths::StreamingAssetsPath());
        address.replace(at, kStreamingToken.size(), path);
        // Stepping past the inserted path keeps it from being searched again, so the loop ends
        // whatever the folder is called.
        at += path.size();
    }
    if (address.back() != '/') address += '/';
    return address;
}

// Rebuilds the path with one '/' before each non-empty part, so doubled and trailing slashes
// vanish: "/data//a#b/" gives "/data/a%23b".
std::string PromotionHosts::EscapedPath(const std::string& path) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) out += "/" + UrlPolicy::Escape(std::string_view(path).substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

}  // namespace dw
