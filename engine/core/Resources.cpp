/*
 * Turns resource paths and raw bytes into shared assets. Load looks in the cache, then asks the
 * providers, then searches the root folders, where the file's extension picks a file loader; a
 * .json file is passed on to the loader its "$type" names. Only what comes from a file loader is
 * cached. The loader tables, roots, providers and cache sit in one State, and loaders have to be
 * registered before the paths or bytes that need them are loaded.
 */
#include "engine/core/ContentLoader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/detail/CoreModule.h"

namespace dw {
namespace fs = std::filesystem;

namespace {
struct State {
    // A list rather than a map, because its order is the order in which ResolveFile tries
    // extensions.
    std::vector<std::pair<std::string, Resources::FileLoader>> fileLoaders;
    std::map<std::string, Resources::JsonLoader> jsonLoaders;
    std::map<std::string, Resources::BytesLoader> bytesLoaders;
    std::vector<std::string> roots;
    bool rootsSet = false;
    std::map<std::string, std::shared_ptr<Asset>> cache;
    std::vector<std::pair<int, Resources::Provider>> providers;
    int nextProvider = 1;
};
// Built on first use, so it is ready even for a caller that runs during static initialization.
State& S() {
    static State s;
    return s;
}

// ok tells a file that cannot be opened from one that is merely empty, as both give an empty
// string.
std::string ReadText(const std::string& file, bool* ok) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *ok = false;
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    *ok = true;
    return ss.str();
}

std::shared_ptr<Asset> LoadJsonFile(const std::string& file, const std::string& path) {
    bool ok = false;
    const std::string text = ReadText(file, &ok);
    if (!ok) return nullptr;
    // Measured on the raw text, so a document over the limit is never parsed. It gives nullptr,
    // unlike malformed JSON, which still comes back as text.
    if (ContentLoader::FirstTooDeep(text, ContentLoader::kMaxValueDepth)) {
        Log::Error(file + ": nesting deeper than " + std::to_string(ContentLoader::kMaxValueDepth) + " levels; not loaded");
        return nullptr;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        // Not every .json in the store must be valid for us; callers may want the raw text.
        auto t = std::make_shared<TextAsset>();
        t->text = text;
        return t;
    }
    // A document without a string "$type" is plain data and ends up as a TextAsset below. One that
    // names an unknown type is an error.
    if (doc.is_object() && doc.contains("$type") && doc["$type"].is_string()) {
        const std::string type = doc["$type"].get<std::string>();
        auto it = S().jsonLoaders.find(type);
        if (it == S().jsonLoaders.end()) {
            Log::Error(file + ": unknown \"$type\" '" + type + "'");
            return nullptr;
        }
        // A loader reading a value of the wrong kind throws; that is this file's error, not the game's.
        try {
            return it->second(doc, file, path);
        } catch (const std::exception& e) {
            Log::Error(file + ": unreadable " + type + ": " + e.what());
            return nullptr;
        }
    }
    auto t = std::make_shared<TextAsset>();
    t->text = text;
    return t;
}

// The single object is wrapped in an array because BuildObjects works on a list. The Template made
// from the result takes charge of the built root.
std::shared_ptr<Asset> LoadTemplate(const nlohmann::json& doc, const std::string& file, const std::string& resourcePath) {
    LoadContext ctx;
    // By its resource path when it has one: many templates share a file name in different folders.
    ctx.file = resourcePath.empty() ? fs::path(file).filename().string() : resourcePath + ".json";
    if (!doc.contains("object")) {
        ctx.Error("a template needs \"object\"");
        return nullptr;
    }
    nlohmann::json list = nlohmann::json::array();
    list.push_back(doc["object"]);
    auto roots = ContentLoader::BuildObjects(list, ctx);
    if (roots.empty()) return nullptr;
    return std::make_shared<Template>(roots.front());
}

}  // namespace

Template::Template(GameObject* root) : root_(root) {}

// The hierarchy goes when the last holder lets go of the asset, so code that uses root() must keep
// the shared_ptr as long as it needs the objects.
Template::~Template() {
    if (GameObject* r = root_.get()) DestroyImmediate(r);
}

GameObject* Template::root() const { return root_.get(); }

void Resources::RegisterFileLoader(const std::string& extension, FileLoader loader) {
    // A known extension has its loader replaced in place, which keeps its position in the search
    // order.
    for (auto& [ext, fn] : S().fileLoaders)
        if (ext == extension) {
            fn = std::move(loader);
            return;
        }
    S().fileLoaders.emplace_back(extension, std::move(loader));
}

void Resources::RegisterBytesLoader(const std::string& kind, BytesLoader loader) { S().bytesLoaders[kind] = std::move(loader); }

// "template", "json" and "text" are handled before the table is consulted, so a loader registered
// under one of those kinds is not reached. The result is not cached, and a loader that throws
// gives an error line and nullptr.
std::shared_ptr<Asset> Resources::LoadFromBytes(const std::string& kind, const std::vector<uint8_t>& bytes, const std::string& name,
                                                const std::string& meta) {
    if (kind == "template") return TemplateFromText(std::string(bytes.begin(), bytes.end()), name);
    if (kind == "json" || kind == "text") {
        auto t = std::make_shared<TextAsset>();
        t->text.assign(bytes.begin(), bytes.end());
        t->name = name;
        return t;
    }
    auto it = S().bytesLoaders.find(kind);
    if (it == S().bytesLoaders.end()) {
        Log::Error("no loader for assets of kind '" + kind + "' (" + name + ")");
        return nullptr;
    }
    std::shared_ptr<Asset> a;
    try {
        a = it->second(bytes, name, meta);
    } catch (const std::exception& e) {
        Log::Error(name + ": unreadable " + kind + ": " + e.what());
        return nullptr;
    }
    if (a && a->name.empty()) a->name = name;
    return a;
}

int Resources::AddProvider(Provider provider) {
    // Ids count up and are not handed out again, so removing with an old id cannot hit a newer
    // provider.
    const int id = S().nextProvider++;
    S().providers.emplace_back(id, std::move(provider));
    return id;
}

void Resources::RemoveProvider(int id) {
    std::erase_if(S().providers, [id](const auto& p) { return p.first == id; });
}

std::shared_ptr<Template> Resources::TemplateFromText(const std::string& text, const std::string& file) {
    nlohmann::json doc = ContentLoader::ParseText(text, file);
    if (doc.is_null()) return nullptr;
    const auto kind = doc.is_object() ? doc.find("$type") : doc.end();
    // The order matters: the value must be known to be a string before get, which throws on
    // another kind.
    if (!doc.is_object() || kind == doc.end() || !kind->is_string() || kind->get<std::string>() != "template") {
        Log::Error(file + ": not a template (\"$type\": \"template\" missing)");
        return nullptr;
    }
    auto t = std::dynamic_pointer_cast<Template>(LoadTemplate(doc, file, ""));
    // The name is the file name without folder or extension: "ui/shop.json" gives "shop".
    if (t) t->name = fs::u8path(file).stem().string();
    return t;
}

void Resources::RegisterJsonLoader(const std::string& type, JsonLoader loader) { S().jsonLoaders[type] = std::move(loader); }

void Resources::SetSearchRoots(std::vector<std::string> roots) {
    // An empty list goes back to the defaults.
    S().roots = std::move(roots);
    S().rootsSet = !S().roots.empty();
    // The same path may lead to a different file under the new roots. Assets that callers hold
    // stay alive; they are just no longer shared through here.
    S().cache.clear();
}

const std::vector<std::string>& Resources::SearchRoots() {
    // The defaults are worked out on first need and then kept until SetSearchRoots is called.
    if (!S().rootsSet) {
        S().roots = {Paths::ContentPath() + "/Resources", Paths::GeneratedPath() + "/Resources"};
        S().rootsSet = true;
    }
    return S().roots;
}

std::string Resources::ResolveFile(const std::string& path) {
    // Two dots in a row are refused anywhere, even within a name such as "a..b".
    if (path.empty() || path.find("..") != std::string::npos) return {};
    std::error_code ec;
    // Roots outrank extensions: the first root is tried with each extension, and with the exact
    // path, before the second root is looked at.
    for (const auto& root : SearchRoots()) {
        for (const auto& [ext, loader] : S().fileLoaders) {
            const fs::path f = fs::path(root) / fs::u8path(path + ext);
            if (fs::is_regular_file(f, ec)) return f.string();
        }
        const fs::path exact = fs::path(root) / fs::u8path(path);
        // An exact path needs an extension because Load chooses the loader by it.
        if (exact.has_extension() && fs::is_regular_file(exact, ec)) return exact.string();
    }
    return {};
}

std::shared_ptr<Asset> Resources::Load(const std::string& path) {
    // "hero#run" loads "hero" and asks it for its sub-asset "run". The split is at the first '#',
    // and only the whole asset can enter the cache.
    if (auto hash = path.find('#'); hash != std::string::npos) {
        auto whole = Load(path.substr(0, hash));
        return whole ? whole->SubAsset(path.substr(hash + 1)) : nullptr;
    }
    // Asked before the providers, so one added later does not replace an asset already cached
    // under the same path.
    if (auto it = S().cache.find(path); it != S().cache.end()) return it->second;
    // A copy of the list: a provider may load a template that asks for more.
    const auto providers = S().providers;
    for (auto p = providers.rbegin(); p != providers.rend(); ++p)
        if (auto a = p->second(path)) return a;
    const std::string file = ResolveFile(path);
    if (file.empty()) return nullptr;
    const std::string ext = fs::path(file).extension().string();
    std::shared_ptr<Asset> asset;
    for (const auto& [e, loader] : S().fileLoaders)
        if (e == ext) {
            asset = loader(file, path);
            break;
        }
    // Failures are not remembered; the next Load of this path searches and reads again.
    if (!asset) return nullptr;
    if (asset->name.empty()) asset->name = fs::u8path(path).filename().string();
    asset->path = path;
    S().cache[path] = asset;
    return asset;
}

// Prefers an asset of exactly this type, then the asset's own conversion through AsKind. Load<T>
// relies on this to get a T from an asset stored as another type.
std::shared_ptr<Asset> Resources::LoadAs(const std::string& path, std::type_index kind) {
    auto a = Load(path);
    if (!a) return nullptr;
    if (std::type_index(typeid(*a)) == kind) return a;
    if (auto other = a->AsKind(kind)) return other;
    return a;  // the caller's cast decides; a base kind still fits
}

void Resources::UnloadUnusedAssets() {
    auto& cache = S().cache;
    // Several rounds: an asset may be the last holder of another.
    for (int round = 0; round < 4; ++round) {
        bool removed = false;
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of 1 means that the cache is the only holder. If "b" holds "a", the first
            // round passes "a" by and removes "b", and the second round removes "a". Chains longer
            // than four rounds can handle wait for the next call.
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
        if (!removed) break;
    }
}

void Resources::CollectGarbage() { UnloadUnusedAssets(); }
size_t Resources::CachedCount() { return S().cache.size(); }
// Assets still in use survive, but the next Load of their path builds a second instance.
void Resources::ClearCache() { S().cache.clear(); }

// ".json" is registered before ".txt", so when a folder has both notes.json and notes.txt, the
// path "notes" finds the JSON file.
void CoreModule::RegisterResourceLoaders() {
    Resources::RegisterJsonLoader("template", LoadTemplate);
    Resources::RegisterFileLoader(".json", LoadJsonFile);
    Resources::RegisterFileLoader(".txt", [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
        bool ok = false;
        auto t = std::make_shared<TextAsset>();
        t->text = ReadText(file, &ok);
        return ok ? t : nullptr;
    });
}

}  // namespace dw
