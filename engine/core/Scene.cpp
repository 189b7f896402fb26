/*
 * Keeps the scenes and a queue of load requests in one state object. A request checks that the
 * name exists and joins the queue; ProcessPendingLoads later takes the front one, parses its text
 * and hands the document to Switch, which empties the active scene, builds the new one and raises
 * OnSceneLoaded. A successful asynchronous load needs at least two of those calls.
 */
#include "engine/core/Scene.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/detail/World.h"

namespace dw {
namespace fs = std::filesystem;

namespace {
struct RegisteredScene {
    std::string json;
    const void* owner;
};

struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null: a synchronous load
    bool parsed = false;
    nlohmann::json doc;
    std::string file;
};

struct State {
    // Owns the scenes, and active and persistent point into it. A replaced scene stays listed
    // until Reset, so a Scene pointer kept elsewhere remains valid until then.
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    std::map<std::string, RegisteredScene> registered;
    std::deque<Pending> pending;
};
State& S() {
    static State s;
    return s;
}

std::string SceneFile(const std::string& name) {
    return Paths::ContentPath() + "/scenes/" + name + ".json";
}

bool ReadSceneText(const std::string& name, std::string* text, std::string* file) {
    if (auto it = S().registered.find(name); it != S().registered.end()) {
        *text = it->second.json;
        *file = name + " (bundle)";
        return true;
    }
    *file = name + ".json";
    std::ifstream in(fs::u8path(SceneFile(name)), std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *text = ss.str();
    return true;
}

// The name becomes part of a file path, so "ui/menu" is refused before any lookup. SceneExists
// asks this first, so the rule covers registered names too.
bool ValidName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." && name != "..";
}

// Sets parsed even on failure; a null doc is what tells the caller that the load failed. A doc
// that is not null has an "objects" array, which Switch relies on.
void Parse(Pending& p) {
    std::string text;
    p.parsed = true;
    if (!ReadSceneText(p.name, &text, &p.file)) {
        // Reached although the name was checked when queued: the owner may have unregistered the
        // scene, or the file may have gone, in between.
        Log::Error("Scene '" + p.name + "' couldn't be loaded: no such scene");
        p.doc = nullptr;
        return;
    }
    p.doc = ContentLoader::ParseText(text, p.file);
    if (!p.doc.is_null() && (!p.doc.is_object() || !p.doc.contains("objects") || !p.doc["objects"].is_array())) {
        Log::Error(p.file + ": a scene needs an \"objects\" list");
        p.doc = nullptr;
    }
}

void Switch(Pending& p) {
    State& s = S();
    // The old scene goes first, so that the new scene's objects find only their own kind.
    if (s.active) {
        World::DestroySceneObjects(s.active);
        s.active->isLoaded = false;
    }
    auto scene = std::make_unique<Scene>();
    scene->name = p.name;
    Scene* raw = scene.get();
    s.scenes.push_back(std::move(scene));
    // Active before its objects are built, so code they run that asks for the active scene gets
    // this one. isLoaded stays false until they are all in place.
    s.active = raw;
    LoadContext ctx;
    ctx.file = p.file;
    auto roots = ContentLoader::BuildObjects(p.doc["objects"], ctx);
    ContentLoader::Materialize(roots, raw, nullptr);
    raw->isLoaded = true;
    SceneManager::OnSceneLoaded.Emit(raw);
}
}  // namespace

Scene* SceneManager::GetActiveScene() {
    if (!S().active) CreateEmptyScene("Untitled");
    return S().active;
}

// Made on first use and never set as active here, so a switch, which empties just the active
// scene, leaves its objects alone.
Scene* SceneManager::PersistentScene() {
    if (!S().persistent) {
        auto scene = std::make_unique<Scene>();
        scene->name = "DontDestroyOnLoad";
        scene->persistent = true;
        scene->isLoaded = true;
        S().persistent = scene.get();
        S().scenes.push_back(std::move(scene));
    }
    return S().persistent;
}

std::string SceneManager::ActiveSceneName() { return GetActiveScene()->name; }

bool SceneManager::SceneExists(const std::string& name) {
    if (!ValidName(name)) return false;
    if (S().registered.count(name)) return true;
    std::error_code ec;
    return fs::is_regular_file(fs::u8path(SceneFile(name)), ec);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the game (no such scene)");
        return false;
    }
    Pending p;
    p.name = name;
    S().pending.push_back(std::move(p));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the game (no such scene)");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    Pending p;
    p.name = name;
    p.op = op;
    S().pending.push_back(std::move(p));
    return op;
}

void SceneManager::RegisterSceneText(const std::string& name, std::string json, const void* owner) {
    // The last registration of a name wins and takes over ownership: if A and then B register
    // "Map", unregistering A's scenes leaves B's text in place.
    S().registered[name] = {std::move(json), owner};
}

void SceneManager::UnregisterScenesOf(const void* owner) {
    std::erase_if(S().registered, [owner](const auto& kv) { return kv.second.owner == owner; });
}

Scene* SceneManager::CreateEmptyScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->isLoaded = true;
    Scene* raw = scene.get();
    S().scenes.push_back(std::move(scene));
    // Unlike LoadScene, this replaces the active scene at once and raises no OnSceneLoaded.
    if (S().active) World::DestroySceneObjects(S().active);
    S().active = raw;
    return raw;
}

void SceneManager::ProcessPendingLoads() {
    State& s = S();
    // One switch per frame: the loads queue up behind each other like a real loader.
    if (s.pending.empty()) return;
    Pending& p = s.pending.front();
    if (!p.op) {
        Parse(p);
        // Taken off the queue before the switch, since handlers run by it may request another
        // load; that one then waits for a later call.
        Pending done = std::move(p);
        s.pending.pop_front();
        if (!done.doc.is_null()) Switch(done);
        return;
    }
    if (!p.parsed) {
        Parse(p);
        if (p.doc.is_null()) {
            // A failed load also counts as done, otherwise a routine awaiting the operation would
            // never resume.
            p.op->failed_ = true;
            p.op->done_ = true;
            p.op->progress_ = 1;
            s.pending.pop_front();
            return;
        }
        p.op->progress_ = 0.9f;
        return;
    }
    // A load held back here keeps its place at the front, so the requests behind it wait as well.
    if (!p.op->allowSceneActivation) return;
    Pending done = std::move(p);
    s.pending.pop_front();
    Switch(done);
    // Set after the switch, so OnSceneLoaded handlers still see 0.9 and not done.
    done.op->progress_ = 1;
    done.op->done_ = true;
}

bool SceneManager::HasPendingWork() { return !S().pending.empty(); }

void SceneManager::Reset() {
    State& s = S();
    s.pending.clear();
    s.registered.clear();
    OnSceneLoaded.Clear();
    s.active = nullptr;
    s.persistent = nullptr;
    s.scenes.clear();
}

}  // namespace dw
