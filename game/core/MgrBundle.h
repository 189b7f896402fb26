#pragma once
// Fetches content bundles from the streaming-assets folder, keeps each loaded
// bundle under its name until it is unloaded, and reads named assets out of
// them for callers. Every routine here is this manager's own, started on it:
//
//     MgrBundle* bundles = App::Bundle();
//     bundles->StartRoutine(bundles->LoadAsset<Template>(MgrPrefab::BundleNameOf("车1"), "车1", onLoaded, true), "load 车1");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace dw {

class MgrBundle : public Component {
public:
    using AssetCallback = std::function<void(std::shared_ptr<Asset>)>;

    MgrBundle() { callbacks_ = 0; }

    std::map<std::string, std::shared_ptr<AssetBundle>> loadedBundles;
    std::string streamingBase;
    static const char* Extension();

    void Awake() override;
    void Start() override;

    bool IsLoaded(const std::string& bundleName) const;
    void Unload(const std::string& bundleName, bool unloadObjects);
    void UnloadAll(bool unloadObjects);
    std::string BundleUrl(const std::string& bundleName) const;

    Routine LoadBundle(std::string bundleName);
    Routine LoadBundleCached(std::string bundleName);

    // The asset family: fetch a missing bundle (plain or through the download cache),
    // read the asset at once or asynchronously, optionally as a kind T.
    Routine LoadAsset(std::string bundle, std::string asset, AssetCallback callback, bool unloadAfter);
    Routine LoadAssetCached(std::string bundle, std::string asset, AssetCallback callback, bool unloadAfter);
    Routine LoadAssetAsync(std::string bundle, std::string asset, AssetCallback callback, bool unloadAfter);
    Routine LoadAssetAsyncCached(std::string bundle, std::string asset, AssetCallback callback, bool unloadAfter);

    template <class T>
    Routine LoadAsset(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback, bool unloadAfter) {
        return LoadAssetImpl(std::move(bundle), std::move(asset), Typed<T>(std::move(callback)), unloadAfter, false, false, Fits<T>);
    }
    template <class T>
    Routine LoadAssetCached(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback, bool unloadAfter) {
        return LoadAssetImpl(std::move(bundle), std::move(asset), Typed<T>(std::move(callback)), unloadAfter, true, false, Fits<T>);
    }
    template <class T>
    Routine LoadAssetAsync(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback, bool unloadAfter) {
        return LoadAssetImpl(std::move(bundle), std::move(asset), Typed<T>(std::move(callback)), unloadAfter, false, true, Fits<T>);
    }
    template <class T>
    Routine LoadAssetAsyncCached(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback, bool unloadAfter) {
        return LoadAssetImpl(std::move(bundle), std::move(asset), Typed<T>(std::move(callback)), unloadAfter, true, true, Fits<T>);
    }

private:
    using KindTest = bool (*)(const std::shared_ptr<Asset>&);
    template <class T> static bool Fits(const std::shared_ptr<Asset>& a) { return std::dynamic_pointer_cast<T>(a) != nullptr; }
    static bool AnyKind(const std::shared_ptr<Asset>& a) { return a != nullptr; }
    template <class T> static AssetCallback Typed(std::function<void(std::shared_ptr<T>)> cb) {
        if (!cb) return nullptr;
        return [cb = std::move(cb)](std::shared_ptr<Asset> a) { cb(std::dynamic_pointer_cast<T>(a)); };
    }
    Routine Fetch(std::string bundleName, bool cached);
    bool DependenciesLoaded(const AssetBundle& bundle) const;
    Routine LoadDependencies(std::vector<std::string> names, bool cached);
    Routine LoadAssetImpl(std::string bundle, std::string asset, AssetCallback callback, bool unloadAfter, bool cached,
                          bool async, KindTest fits, int retries = 2);
};

}  // namespace dw
