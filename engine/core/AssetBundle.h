#pragma once
// A loaded content bundle: scenes and object templates packed into one
// archive file by our build tool. While a bundle is loaded its scenes can be
// loaded by name; its templates and other assets are read out by name, and
// the entries named like resource paths ("Textures/workshop/wheels/轮1", a
// template another template places) stand in for the resource store's own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace dw {

class BundleArchive;

class AssetBundleRequest {
public:
    bool isDone() const { return done_; }
    std::shared_ptr<Asset> asset;

private:
    friend class AssetBundle;
    bool done_ = false;
    long readyFrame_ = 0;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // The entry that lists the bundles this one depends on.
    static constexpr const char kDependenciesEntry[] = "$dependencies";
    // nullptr and an error text for bytes that are not a valid bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, const std::string& name, std::string* error);
    ~AssetBundle();

    const std::string& name() const { return name_; }
    bool Contains(const std::string& assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;

    // The asset by name (templates are built once and kept); nullptr when missing.
    std::shared_ptr<Asset> LoadAsset(const std::string& assetName);
    template <class T> std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return std::dynamic_pointer_cast<T>(LoadAsset(assetName));
    }
    // Completes on the next frame (awaitable from a routine).
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName);

    // The bundles this one's assets need loaded first (its "$dependencies" entry: a JSON list of names).
    std::vector<std::string> Dependencies() const;

    // Forgets the bundle's scenes; with the flag also the assets read from it.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return unloaded_; }

    // Finishes pending async reads; the engine calls it once a frame.
    static void PumpRequests();
    // Engine reset: drops reads still pending.
    static void ForgetPendingReads();

private:
    std::string name_;
    std::shared_ptr<BundleArchive> archive_;
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> loaded_;
    bool unloaded_ = false;
    // While loaded, its entries named like resource paths ("Textures/…", "Prefabs/…") are found by Resources::Load.
    int provider_ = 0;
};

}  // namespace dw
