#pragma once
// The one way the game changes scenes. A request names a scene, a delay and a
// LoadMode; the manager refuses while another load runs, releases what the old
// scene held, optionally passes through "Loading", loads the target as a
// built-in scene or from a bundle, and covers the switch with the white fade.
// Its two events are signals; a listener is owned by a component and ends with it:
//
//     App::Level()->AddSceneSwitchingListener(this, [this](const std::string& scene) { SaveBefore(scene); });
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/core/LoadMode.h"

namespace dw {

class WebRequest;
class AsyncOperation;
class AssetBundle;

class MgrLevel : public Component {
public:
    using SceneHandler = std::function<void(const std::string&)>;

    MgrLevel() { callbacks_ = 0; }

    std::string streamingBase;
    bool isLoading = false;
    std::shared_ptr<WebRequest> currentDownload;
    std::shared_ptr<AsyncOperation> currentOperation;
    std::string targetScene;
    // (scene name) once per accepted LoadScene, before its delay.
    Signal<const std::string&> SceneLoadRequested;
    // (scene name) once per load, after the fade-out, as the old scene is released.
    Signal<const std::string&> SceneSwitching;
    // (scene name) when an accepted load ends without reaching its scene (no such scene, a
    // bundle that cannot be fetched or read): the scene on screen takes input again.
    Signal<const std::string&> SceneLoadFailed;

    bool LoadScene(const std::string& name, float delay, LoadMode mode);
    void ResetLoading() { isLoading = false; }
    // A load routine is under way (also while isLoading has already fallen back on "Loading").
    bool Busy() const { return isLoading || loadRoutine_.running(); }

    Connection AddSceneLoadRequestedListener(const Object* owner, SceneHandler handler);
    void RemoveSceneLoadRequestedListener(Connection& listener) { listener.Disconnect(); }
    Connection AddSceneSwitchingListener(const Object* owner, SceneHandler handler);
    void RemoveSceneSwitchingListener(Connection& listener) { listener.Disconnect(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine LoadDefaultRoutine(std::string name, float delay);
    Routine LoadFadeRoutine(std::string name, float delay);
    Routine LoadViaLoadingRoutine(std::string name, float delay, bool fadeInAtEnd);
    Routine LoadStreamRoutine(std::string name, float delay);
    Routine LoadStreamFadeRoutine(std::string name, float delay);
    Routine LoadStreamViaLoadingRoutine(std::string name, float delay);
    Routine LoadCachedStreamViaLoadingRoutine(std::string name, float delay, bool fadeInAtEnd);

    void ReleaseCurrentScene();
    void HandleSceneLoaded(const std::string& sceneName);
    std::string BundleUrl(const std::string& scene) const;
    std::shared_ptr<WebRequest> StartDownload(const std::string& scene, bool cached);
    // The fetched bundle, or nothing (error logged); ends the download either way.
    std::shared_ptr<AssetBundle> TakeBundle(const std::string& scene);
    void EndDownload();
    // A built-in scene that does not exist ends the load here: the current scene stays.
    bool SceneMissing(const std::string& name);
    // Ends a load that did not reach its scene: the scene on screen is uncovered and takes
    // input again (its back key, its buttons), and the loader takes requests.
    void LoadFailed(const std::string& name);
    // After "Loading" replaced the old scene and the target cannot come: back to the scene
    // the request came from, else "Loading" stays, uncovered, with its own back key.
    Routine ReturnAfterFailure(std::string name, bool cached);

    Connection sceneLoaded_;
    RoutineHandle loadRoutine_;
    std::string fromScene_;
    // The back-key handlers put to sleep when the load started, woken if it fails.
    std::vector<Ref<GameObject>> sleepingBackKeys_;
};

}  // namespace dw
