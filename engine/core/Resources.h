#pragma once
// The built-in resource store: assets loaded by path without extension from
// content/Resources (hand-written templates, texts, animation data) and from
// the build's generated Resources (pictures, sounds, atlases). Each asset is
// loaded once and shared while someone holds it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

namespace dw {

class GameObject;

// An object template: a hierarchy that is never in a scene and gets no
// lifecycle calls; Instantiate copies it into the scene.
class Template : public Asset {
public:
    explicit Template(GameObject* root);
    ~Template() override;
    GameObject* root() const;

private:
    Ref<GameObject> root_;
};

class Resources {
public:
    // Builds an asset from a file; `resourcePath` is the path it was asked by.
    using FileLoader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& resourcePath)>;
    // Builds an asset from a JSON document whose "$type" names the loader.
    using JsonLoader = std::function<std::shared_ptr<Asset>(const nlohmann::json& doc, const std::string& file, const std::string& resourcePath)>;

    // Builds an asset from bytes of a given kind ("template", "texture", "audio") — bundles use these.
    // `meta` is the text of the entry's sidecar ("<name>.sprite.json" for a picture), empty when it has none.
    using BytesLoader = std::function<std::shared_ptr<Asset>(const std::vector<uint8_t>& bytes, const std::string& name,
                                                             const std::string& meta)>;

    static void RegisterFileLoader(const std::string& extension, FileLoader loader);  // ".png"
    static void RegisterBytesLoader(const std::string& kind, BytesLoader loader);
    static std::shared_ptr<Asset> LoadFromBytes(const std::string& kind, const std::vector<uint8_t>& bytes, const std::string& name,
                                                const std::string& meta = {});

    // Something that holds assets by resource path while it is loaded (a bundle with pictures or
    // templates in it): Load asks the providers, the latest first, before the folders. What a
    // provider hands out is not cached here; it keeps its own. Returns an id for RemoveProvider.
    using Provider = std::function<std::shared_ptr<Asset>(const std::string& path)>;
    static int AddProvider(Provider provider);
    static void RemoveProvider(int id);
    // A template from the text of a template file ("$type": "template"); nullptr with an error line naming `file`.
    static std::shared_ptr<Template> TemplateFromText(const std::string& text, const std::string& file);
    static void RegisterJsonLoader(const std::string& type, JsonLoader loader);       // "template"

    // Folders searched in order; defaults (also for an empty list): content/Resources, then the generated Resources.
    static void SetSearchRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& SearchRoots();

    // nullptr when nothing is there (no log line; callers report in their own words).
    static std::shared_ptr<Asset> Load(const std::string& path);
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAs(path, typeid(T)));
    }
    static std::shared_ptr<Asset> LoadAs(const std::string& path, std::type_index kind);

    // Forgets cached assets that nobody else holds.
    static void UnloadUnusedAssets();
    // Our stand-in for a managed runtime's collection: trims the caches too.
    static void CollectGarbage();
    static size_t CachedCount();
    static void ClearCache();

    // Finds the file for a path (with any of the known extensions); empty when none.
    static std::string ResolveFile(const std::string& path);
};

}  // namespace dw
