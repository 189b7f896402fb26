#include "game/core/MgrBundle.h"

#include "engine/core/BundleArchive.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "engine/net/WebRequest.h"
#include "game/core/App.h"

namespace dw {

const char* MgrBundle::Extension() { return BundleArchive::kExtension; }

void MgrBundle::Awake() { streamingBase = "file://" + Paths::StreamingAssetsPath() + "/"; }

void MgrBundle::Start() {
    // On Android the streaming-assets folder is already an address the downloader reads.
    if (Platform::Current() == RuntimePlatform::Android) streamingBase = Paths::StreamingAssetsPath() + "/";
}

std::string MgrBundle::BundleUrl(const std::string& bundleName) const { return streamingBase + bundleName + Extension(); }

bool MgrBundle::IsLoaded(const std::string& bundleName) const { return loadedBundles.count(bundleName) > 0; }

void MgrBundle::Unload(const std::string& bundleName, bool unloadObjects) {
    auto it = loadedBundles.find(bundleName);
    if (it == loadedBundles.end()) return;
    it->second->Unload(unloadObjects);
    loadedBundles.erase(it);
}

void MgrBundle::UnloadAll(bool unloadObjects) {
    for (auto& [name, bundle] : loadedBundles) bundle->Unload(unloadObjects);
    loadedBundles.clear();
}

Routine MgrBundle::LoadBundle(std::string bundleName) { return Fetch(std::move(bundleName), false); }
Routine MgrBundle::LoadBundleCached(std::string bundleName) { return Fetch(std::move(bundleName), true); }

Routine MgrBundle::Fetch(std::string bundleName, bool cached) {
    if (IsLoaded(bundleName)) co_return;
    auto request = cached ? WebRequest::GetCached(BundleUrl(bundleName), 0) : WebRequest::Get(BundleUrl(bundleName));
    request->kind = WebRequest::Kind::Bundle;
    request->Send();
    co_await request;
    if (!request->error().empty()) {
        Log::Error(request->url() + ": " + request->error());
    } else if (!IsLoaded(bundleName)) {
        std::string error;
        auto bundle = AssetBundle::LoadFromMemory(request->bytes(), bundleName, &error);
        if (bundle) loadedBundles[bundleName] = std::move(bundle);
        else Log::Error(error);
    }
    request->Release();
}

Routine MgrBundle::LoadAsset(std::string b, std::string a, AssetCallback cb, bool unloadAfter) {
    return LoadAssetImpl(std::move(b), std::move(a), std::move(cb), unloadAfter, false, false, AnyKind);
}
Routine MgrBundle::LoadAssetCached(std::string b, std::string a, AssetCallback cb, bool unloadAfter) {
    return LoadAssetImpl(std::move(b), std::move(a), std::move(cb), unloadAfter, true, false, AnyKind);
}
Routine MgrBundle::LoadAssetAsync(std::string b, std::string a, AssetCallback cb, bool unloadAfter) {
    return LoadAssetImpl(std::move(b), std::move(a), std::move(cb), unloadAfter, false, true, AnyKind);
}
Routine MgrBundle::LoadAssetAsyncCached(std::string b, std::string a, AssetCallback cb, bool unloadAfter) {
    return LoadAssetImpl(std::move(b), std::move(a), std::move(cb), unloadAfter, true, true, AnyKind);
}

Routine MgrBundle::LoadAssetImpl(std::string bundle, std::string asset, AssetCallback callback, bool unloadAfter,
                                 bool cached, bool async, KindTest fits, int retries) {
    // Everything that lives across a wait is declared here, at the top: GCC 12 destroys objects
    // made in an inner block around a co_await twice.
    RoutineHandle fetch;
    std::shared_ptr<AssetBundle> loaded;
    std::vector<std::string> dependencies;
    std::shared_ptr<AssetBundleRequest> request;
    std::shared_ptr<Asset> result;
    if (!IsLoaded(bundle)) {
        // The fetch runs on this manager; the caller's routine waits for it.
        fetch = StartRoutine(Fetch(bundle, cached), "fetch " + bundle);
        co_await Until([h = &fetch] { return !h->running(); });
        if (!IsLoaded(bundle)) co_return;
        // The cached forms go on as the plain form, which now finds the bundle.
        co_await LoadAssetImpl(bundle, asset, std::move(callback), unloadAfter, false, async, fits, retries);
        co_return;
    }
    loaded = loadedBundles[bundle];
    // The bundles its assets take pictures (or templates) from come first. Waiting only for the
    // missing ones keeps a read from a bundle that has everything it needs within the frame.
    if (!DependenciesLoaded(*loaded)) {
        dependencies = loaded->Dependencies();
        co_await LoadDependencies(dependencies, cached);
        // Another reader of the same bundle took its asset and unloaded it while this one waited: fetch it again.
        if ((!IsLoaded(bundle) || loadedBundles[bundle] != loaded) && retries > 0)
            co_await LoadAssetImpl(bundle, asset, std::move(callback), unloadAfter, cached, async, fits, retries - 1);
        if (!IsLoaded(bundle) || loadedBundles[bundle] != loaded) co_return;
    }
    if (async) {
        request = loaded->LoadAssetAsync(asset);
        co_await request;
        result = request->asset;
    } else {
        result = loaded->LoadAsset(asset);
    }
    if (result && !fits(result)) result = nullptr;
    if (result && callback) callback(result);
    if (unloadAfter) Unload(bundle, false);
}

bool MgrBundle::DependenciesLoaded(const AssetBundle& bundle) const {
    for (const auto& d : bundle.Dependencies())
        if (!IsLoaded(d)) return false;
    return true;
}

Routine MgrBundle::LoadDependencies(std::vector<std::string> names, bool cached) {
    // The handle lives outside the loop and the wait only points at it: GCC 12 destroys
    // objects made inside a loop around a co_await twice.
    RoutineHandle fetch;
    for (size_t i = 0; i < names.size(); ++i) {
        if (IsLoaded(names[i])) continue;
        fetch = StartRoutine(Fetch(names[i], cached), "fetch " + names[i]);
        co_await Until([h = &fetch] { return !h->running(); });
        // A missing picture bundle is logged by the fetch; the asset is still read (its pictures then come from the resource store).
    }
}

}  // namespace dw
