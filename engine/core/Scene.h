#pragma once
// Scenes and the scene manager. A scene is content/scenes/NAME.json (or a
// scene registered from a loaded bundle). Loading by name switches at the end
// of the frame; an asynchronous load reports progress, may hold back its
// activation, and can be awaited from a routine. OnSceneLoaded tells when a
// scene's objects are all there:
//
//     SceneManager::OnSceneLoaded.Connect(this, [this](Scene* s) { HandleSceneLoaded(s->name); });
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace dw {

class GameObject;

class Scene {
public:
    std::string name;
    std::vector<GameObject*> roots;  // in scene order
    bool isLoaded = false;
    bool persistent = false;         // the scene objects move to with DontDestroyOnLoad
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots; }
};

class AsyncOperation {
public:
    // 0..1; stops at 0.9 while activation is held back, 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    std::string sceneName;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int framesWaited_ = 0;
    std::string text_;
};

class SceneManager {
public:
    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    static std::string ActiveSceneName();

    // Switches to the scene at the end of this frame. An unknown name logs an
    // error that names it and keeps the current scene. Returns false then.
    static bool LoadScene(const std::string& name);
    // Reads the scene over the next frames; replaces the current scene when done
    // (and allowed). nullptr with an error line for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static bool SceneExists(const std::string& name);
    // Scenes read from a loaded bundle; they win over content/scenes while registered.
    static void RegisterSceneText(const std::string& name, std::string json, const void* owner);
    static void UnregisterScenesOf(const void* owner);

    // Raised when a loaded scene is active, after its objects' Awake and OnEnable.
    static inline Signal<Scene*> OnSceneLoaded;

    // Makes an empty active scene (engine start, tests).
    static Scene* CreateEmptyScene(const std::string& name);

    // Driven by the main loop at the end of a frame.
    static void ProcessPendingLoads();
    static bool HasPendingWork();
    static void Reset();
};

}  // namespace dw
