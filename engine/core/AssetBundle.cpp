/*
 * Turns an opened archive into a live bundle that plugs into the rest of the engine. Loading
 * registers its scene texts with SceneManager and, when some other entry has a slash in its name,
 * adds a provider to Resources. Assets are decoded on first request and kept in loaded_, so later
 * requests share one object. Async reads wait in one process-wide queue that PumpRequests drains
 * through the same LoadAsset. Unload and the destructor both undo the registrations.
 */
#include "engine/core/AssetBundle.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/BundleArchive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace dw {
namespace {
struct PendingRead {
    // Weak, so a queued read does not keep its bundle alive; if the bundle is gone by then, the
    // request still finishes, with a null asset.
    std::weak_ptr<AssetBundle> bundle;
    std::string assetName;
    std::shared_ptr<AssetBundleRequest> request;
    long frame;
};
std::vector<PendingRead>& Pending() {
    static std::vector<PendingRead> p;
    return p;
}
}  // namespace

void AssetBundle::ForgetPendingReads() { Pending().clear(); }

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, const std::string& name, std::string* error) {
    std::string err;
    auto archive = BundleArchive::FromBytes(std::move(bytes), &err);
    if (!archive) {
        if (error) *error = name + ": " + err;
        return nullptr;
    }
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    bundle->name_ = name;
    bundle->archive_ = std::move(archive);
    bool offersPaths = false;
    for (const auto& entry : bundle->archive_->names()) {
        const std::string kind = bundle->archive_->kind(entry).value_or("");
        if (kind == "scene") {
            // The raw pointer serves as the owner key that UnregisterScenesOf(this) later uses to
            // withdraw these scenes.
            if (auto text = bundle->archive_->readText(entry)) SceneManager::RegisterSceneText(entry, std::move(*text), bundle.get());
        } else if (entry.find('/') != std::string::npos) {
            offersPaths = true;
        }
    }
    if (offersPaths) {
        // A strong pointer here would let the provider own the bundle, and the destructor that
        // removes the provider would not run.
        std::weak_ptr<AssetBundle> weak = bundle;
        bundle->provider_ = Resources::AddProvider([weak](const std::string& path) -> std::shared_ptr<Asset> {
            auto b = weak.lock();
            // Asking Contains first makes a missing path, or an unloaded bundle, a quiet miss;
            // LoadAsset would log an error for an unloaded one.
            return b && b->Contains(path) ? b->LoadAsset(path) : nullptr;
        });
    }
    return bundle;
}

AssetBundle::~AssetBundle() {
    // Unload zeroes provider_, so a bundle that was unloaded explicitly does not remove its
    // provider a second time.
    if (provider_) Resources::RemoveProvider(provider_);
    if (!unloaded_) SceneManager::UnregisterScenesOf(this);
}

std::vector<std::string> AssetBundle::Dependencies() const {
    std::vector<std::string> out;
    if (unloaded_) return out;
    const auto text = archive_->readText(kDependenciesEntry);
    if (!text) return out;
    // With exceptions off, malformed JSON yields a discarded value that is not an array, so it
    // takes the same error path as a wrong type.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_array()) {
        Log::Error("bundle '" + name_ + "': " + kDependenciesEntry + " is not a list of bundle names");
        return out;
    }
    for (const auto& d : doc)
        if (d.is_string() && !d.get<std::string>().empty()) out.push_back(d.get<std::string>());
    return out;
}

bool AssetBundle::Contains(const std::string& assetName) const { return !unloaded_ && archive_->has(assetName); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (unloaded_) return out;
    for (const auto& n : archive_->names())
        if (archive_->kind(n).value_or("") != "scene") out.push_back(n);
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    if (unloaded_) return out;
    for (const auto& n : archive_->names())
        if (archive_->kind(n).value_or("") == "scene") out.push_back(n);
    return out;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& assetName) {
    if (unloaded_) {
        Log::Error("bundle '" + name_ + "' was unloaded; cannot read '" + assetName + "'");
        return nullptr;
    }
    for (const auto& [n, a] : loaded_)
        if (n == assetName) return a;
    auto bytes = archive_->read(assetName);
    if (!bytes) return nullptr;
    const std::string kind = archive_->kind(assetName).value_or("");
    // Scenes are not assets: they are reached through SceneManager, which got their text at load
    // time.
    if (kind == "scene") return nullptr;
    // A picture's pivot travels beside it, as its file's does in the resource store.
    const std::string meta = kind == "texture" ? archive_->readText(assetName + ".sprite.json").value_or("") : std::string();
    auto asset = Resources::LoadFromBytes(kind, *bytes, assetName, meta);
    if (asset) {
        // Pictures keep their own short name, as those from the resource store do.
        if (asset->name.empty()) asset->name = assetName;
        if (asset->path.empty()) asset->path = assetName;
        // Only successes are cached, so an entry that failed to decode is tried again on the next
        // request.
        loaded_.emplace_back(assetName, asset);
    }
    return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName) {
    auto req = std::make_shared<AssetBundleRequest>();
    Pending().push_back({weak_from_this(), assetName, req, Time::frameCount()});
    return req;
}

void AssetBundle::PumpRequests() {
    auto& pending = Pending();
    for (size_t i = 0; i < pending.size();) {
        // A read queued in frame 10 is passed over by pumps in frame 10 and finishes at the first
        // pump in frame 11 or later.
        if (pending[i].frame >= Time::frameCount()) {
            ++i;
            continue;
        }
        // Moved out and erased before loading, because a load that queued another read could
        // reallocate the vector under a reference. The index stays put, as the next entry slides
        // into this slot.
        PendingRead p = std::move(pending[i]);
        pending.erase(pending.begin() + long(i));
        if (auto b = p.bundle.lock()) p.request->asset = b->LoadAsset(p.assetName);
        // Set even when the load failed, so waiters wake up; they must test asset for null.
        p.request->done_ = true;
    }
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    unloaded_ = true;
    if (provider_) Resources::RemoveProvider(provider_);
    provider_ = 0;
    SceneManager::UnregisterScenesOf(this);
    if (unloadAllLoadedObjects) {
        // Templates destroy their objects when the last holder lets go; drop ours now.
        for (auto& [n, a] : loaded_)
            if (auto t = std::dynamic_pointer_cast<Template>(a))
                if (GameObject* root = t->root()) DestroyImmediate(root);
    }
    // Without the flag this merely drops the bundle's own references; assets held elsewhere live
    // on.
    loaded_.clear();
}

}  // namespace dw
