#pragma once
// The hub's data manager: the digger configuration of this run, the body
// template carried into a level, and (for the free store flavours) the
// promotion caches: a copy of both promotion documents and of the pictures
// they name under the persistent data folder, so the promotion views can show
// pictures without waiting for the network.
//
// Cache layout below the data folder: "AD/AdConfig.json", "AD/Texture/",
// "AIAD/AdTopConfig.json", "AIAD/Texture/". Pictures whose download failed
// are remembered in the preferences (one key per kind, names each followed by
// '|') and fetched again on the next run.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "game/promotion/AdKind.h"
#include "game/workshop/SaveCarInfo.h"

namespace dw {

class MgrData : public Component {
public:
    MgrData() { callbacks_ = 0; }

    std::unique_ptr<SaveCarInfo> C_SaveCarInfo;
    // The body template chosen on the level map; the level set-up instantiates it once and clears it.
    std::shared_ptr<Template> _Car;

    // Both cache routines run only when this is set.
    bool isCachaAD = true;
    // The data folder + "/", and the same as a file address for the download client.
    std::string LocalCachaUrl;
    std::string LocalDownloadUrl;
    char listSeparator = '|';
    // The store's country from the platform's store services; empty where there are none.
    std::string storeCountryCode;

    void Awake() override;
    void Start() override;
    SaveCarInfo& CarInfo();

    // Base addresses of the two documents for this build's store flavour ("…/ad2/",
    // "…/adtop/"); empty for a flavour outside the enum.
    std::string AdServerUrl() const;
    std::string AdTopServerUrl() const;

    // Each starts one run of its cache routine when isCachaAD is set.
    void StartAdCache();
    void StartAdTopCache();
    // The runs started last; running() tells whether they still are.
    RoutineHandle adCacheRun;
    RoutineHandle adTopCacheRun;

    // Fetches base + name and stores it as directory/name (a name with "?t=" is stored
    // under its part before the '?'). Names that could leave the directory are refused.
    Routine DownloadTexture(AdKind kind, std::string base, std::string directory, std::string name);

    void AddMissingTexture(AdKind kind, const std::string& name);
    void RemoveMissingTexture(AdKind kind, const std::string& name);
    std::vector<std::string> MissingTextures(AdKind kind);

    // Where a view reads picture file `name` of a kind: the cached copy when it exists,
    // otherwise serverBase + "Texture/" + name.
    std::string TextureAddress(AdKind kind, const std::string& serverBase, const std::string& name) const;

    static const char* MissingTextureKey(AdKind kind);

    template <class S> static void Reflect(S& s) {
        s.Field("isCachaAD", &MgrData::isCachaAD);
        s.Method("StartAdCache", &MgrData::StartAdCache);
        s.Method("StartAdTopCache", &MgrData::StartAdTopCache);
    }

private:
    Routine AdCacheRoutine();
    Routine AdTopCacheRoutine();
    std::string BaseFor(AdKind kind) const;
};

}  // namespace dw
