#include "engine/core/AssetBundle.h"

#include <algorithm>

#include "engine/core/BundleArchive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace dw {
namespace {
struct PendingRead {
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
    for (const auto& entry : bundle->archive_->names())
        if (bundle->archive_->kind(entry).value_or("") == "scene")
            if (auto text = bundle->archive_->readText(entry))
                SceneManager::RegisterSceneText(entry, std::move(*text), bundle.get());
    return bundle;
}

AssetBundle::~AssetBundle() {
    if (!unloaded_) SceneManager::UnregisterScenesOf(this);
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
    if (kind == "scene") return nullptr;
    auto asset = Resources::LoadFromBytes(kind, *bytes, assetName);
    if (asset) {
        asset->name = assetName;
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
        if (pending[i].frame >= Time::frameCount()) {
            ++i;
            continue;
        }
        PendingRead p = std::move(pending[i]);
        pending.erase(pending.begin() + long(i));
        if (auto b = p.bundle.lock()) p.request->asset = b->LoadAsset(p.assetName);
        p.request->done_ = true;
    }
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    unloaded_ = true;
    SceneManager::UnregisterScenesOf(this);
    if (unloadAllLoadedObjects) {
        // Templates destroy their objects when the last holder lets go; drop ours now.
        for (auto& [n, a] : loaded_)
            if (auto t = std::dynamic_pointer_cast<Template>(a))
                if (GameObject* root = t->root()) DestroyImmediate(root);
    }
    loaded_.clear();
}

}  // namespace dw
