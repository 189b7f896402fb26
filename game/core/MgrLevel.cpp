/*
 * Switches scenes, one at a time, with optional fading, a "Loading" scene in between, or a scene
 * bundle downloaded first. LoadScene accepts or refuses a request, puts the back-key objects to
 * sleep and starts the routine for the mode. The routines share currentDownload, currentOperation
 * and fromScene_, and free the old scene through ReleaseCurrentScene just before replacing it.
 * Failures end in LoadFailed, which makes the manager ready for another request and tells the
 * listeners.
 */
#include "game/core/MgrLevel.h"

#include "engine/core/AssetBundle.h"
#include "engine/core/BundleArchive.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/net/WebRequest.h"
#include "game/core/App.h"
#include "game/core/FadeScene.h"
#include "game/core/MgrBundle.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrTool.h"

namespace dw {

// Uses the mode's number as a position in the pairs, so the enumerators must count up from 0 in
// that order. A number outside the table gives "?".
const char* LoadModeName(LoadMode mode) {
    const auto& pairs = EnumTraits<LoadMode>::pairs();
    const int n = int(mode);
    return n >= 0 && n < int(pairs.size()) ? pairs[size_t(n)].first.c_str() : "?";
}

namespace {
// Every component of the named kind (or derived from it), also on objects that survive scene changes.
std::vector<Component*> ComponentsOfKind(const char* typeName, bool activeOnly) {
    // The matches are collected before anything is done to them, so callers may deactivate or
    // destroy them while looping. An unknown kind name gives an empty list.
    std::vector<Component*> out;
    const ComponentSchema* schema = ComponentRegistry::Find(typeName);
    if (!schema) return out;
    for (Component* c : GameObject::FindObjectsOfType<Component>(!activeOnly))
        if (schema->isInstance(c) && (!activeOnly || c->isActiveAndEnabled())) out.push_back(c);
    return out;
}
}  // namespace

void MgrLevel::Awake() {
    streamingBase = "file://" + Paths::StreamingAssetsPath() + "/";
    if (Platform::Current() == RuntimePlatform::Android) streamingBase = Paths::StreamingAssetsPath() + "/";
}

// Connected only while enabled; OnDisable drops the connection.
void MgrLevel::OnEnable() {
    sceneLoaded_ = SceneManager::OnSceneLoaded.Connect(this, [this](Scene* s) { HandleSceneLoaded(s->name); });
}

void MgrLevel::OnDisable() { sceneLoaded_.Disconnect(); }

// Heard as soon as a request is accepted, before the delay and while the old scene is still whole.
Connection MgrLevel::AddSceneLoadRequestedListener(const Object* owner, SceneHandler handler) {
    return SceneLoadRequested.Connect(owner, std::move(handler));
}
// Heard from ReleaseCurrentScene, after sounds and bundles are gone but before the UI components
// are destroyed.
Connection MgrLevel::AddSceneSwitchingListener(const Object* owner, SceneHandler handler) {
    return SceneSwitching.Connect(owner, std::move(handler));
}

// True means the request was accepted, not that the scene is loaded; a later failure is reported
// through SceneLoadFailed.
bool MgrLevel::LoadScene(const std::string& name, float delay, LoadMode mode) {
    auto trace = [&](bool accepted) {
        Trace::Write("scene_request", {{"scene", name}, {"delay", delay}, {"mode", LoadModeName(mode)}, {"accepted", accepted}});
    };
    // One load at a time, also while "Loading" is on screen and isLoading has fallen back.
    if (Busy()) {
        trace(false);
        return false;
    }
    isLoading = true;
    trace(true);
    // The scene's back-key handler sleeps now, so a second back press during the switch does
    // nothing; the switch destroys it with its scene, a failed load wakes it again.
    sleepingBackKeys_.clear();
    for (Component* quit : ComponentsOfKind("QuitApp", true)) {
        // Remembered before being switched off, since a search for active components would no
        // longer find them when LoadFailed has to wake them.
        sleepingBackKeys_.emplace_back(quit->gameObject());
        quit->gameObject()->SetActive(false);
    }
    // Noted now because "Loading" is the active scene by the time ReturnAfterFailure needs to know
    // where the player came from.
    fromScene_ = SceneManager::ActiveSceneName();
    targetScene = name;
    SceneLoadRequested.Emit(name);

    App* app = App::Instance();
    // Scenes are downloaded only in the Bundle asset type; otherwise each stream mode falls back
    // to a routine that loads the scene from the build.
    const bool bundle = app && app->_AssetType == AssetType::Bundle;
    Routine r;
    switch (mode) {
        case LoadMode::Default: r = LoadDefaultRoutine(name, delay); break;
        case LoadMode::FadeAsync: r = LoadFadeRoutine(name, delay); break;
        case LoadMode::StreamAsync: r = bundle ? LoadStreamRoutine(name, delay) : LoadDefaultRoutine(name, delay); break;
        case LoadMode::StreamFadeAsync: r = bundle ? LoadStreamFadeRoutine(name, delay) : LoadFadeRoutine(name, delay); break;
        case LoadMode::LoadingFadeAsync: r = LoadViaLoadingRoutine(name, delay, true); break;
        case LoadMode::LoadingStreamFadeAsync:
            r = bundle ? LoadStreamViaLoadingRoutine(name, delay) : LoadViaLoadingRoutine(name, delay, true);
            break;
        case LoadMode::LoadingCacheStreamFadeAsync:
            r = bundle ? LoadCachedStreamViaLoadingRoutine(name, delay, true) : LoadViaLoadingRoutine(name, delay, true);
            break;
        case LoadMode::LoadingCacheStreamFadeInAsync:
            // With false the screen is left faded out after the switch, and something else has to
            // call FadeIn.
            r = bundle ? LoadCachedStreamViaLoadingRoutine(name, delay, false) : LoadViaLoadingRoutine(name, delay, false);
            break;
        default:
            // Callers use only the listed modes; anything else loads plainly rather than hanging the loader.
            Log::Warning("LoadScene: unknown load mode " + std::to_string(int(mode)) + "; loading " + name + " plainly");
            r = LoadDefaultRoutine(name, delay);
            break;
    }
    loadRoutine_ = StartRoutine(std::move(r), std::string("load ") + name);
    return true;
}

// Asked after the delay but before any fade or release, so the caller can simply return and the
// old scene stays usable.
bool MgrLevel::SceneMissing(const std::string& name) {
    if (SceneManager::SceneExists(name)) return false;
    Log::Error("Scene '" + name + "' couldn't be loaded because it does not exist; staying in " + SceneManager::ActiveSceneName());
    LoadFailed(name);
    return true;
}

// Also correct when no download or operation is left. The signal comes last, once the state is
// reset, because a listener may call LoadScene from inside it.
void MgrLevel::LoadFailed(const std::string& name) {
    EndDownload();
    currentOperation.reset();
    // An entry is empty when its object was destroyed along with its scene.
    for (auto& quit : sleepingBackKeys_)
        if (quit) quit->SetActive(true);
    sleepingBackKeys_.clear();
    // Fades in only if the cover is at least partly visible; a load that failed before fading out
    // shows no needless fade.
    if (FadeScene* fade = FadeScene::Instance(); fade && fade->alpha() > 0) FadeScene::FadeIn();
    isLoading = false;
    // The routine is still running here; the listeners may ask for another load at once.
    loadRoutine_ = {};
    SceneLoadFailed.Emit(name);
}

// For routes that had already given up the old scene for "Loading". The scene the player left is
// downloaded again and shown, and the original failure is reported afterwards.
Routine MgrLevel::ReturnAfterFailure(std::string name, bool cached) {
    std::shared_ptr<AssetBundle> bundle;
    const std::string from = fromScene_;
    // There is no way back if the load began in "Loading", or if the scene left is the very one
    // that just failed.
    if (!from.empty() && from != "Loading" && from != name) {
        Log::Warning("Scene '" + name + "' couldn't be loaded; going back to " + from);
        StartDownload(from, cached);
        co_await currentDownload;
        bundle = TakeBundle(from);
    }
    // Empty both when the return was ruled out and when its download failed; the game then stays
    // in "Loading".
    if (bundle) {
        FadeScene::FadeOut();
        co_await Wait(0.3f);
        currentOperation = SceneManager::LoadSceneAsync(from);
        co_await currentOperation;
        bundle->Unload(false);
    }
    LoadFailed(name);
}

// Order matters: listeners hear of the switch while the UI still exists, and the unused assets are
// dropped last, when the components that held them are gone.
void MgrLevel::ReleaseCurrentScene() {
    if (MgrAudio* audio = App::Audio()) audio->ClearSources();
    if (MgrBundle* bundles = App::Bundle()) bundles->UnloadAll(true);
    if (MgrTool* tool = App::Tool()) tool->ResetEffects();
    if (!targetScene.empty()) SceneSwitching.Emit(targetScene);
    for (const char* kind : {"UISprite", "UITexture", "UIEventListener"})
        for (Component* c : ComponentsOfKind(kind, true)) DestroyImmediate(c);
    Resources::UnloadUnusedAssets();
    Resources::CollectGarbage();
}

void MgrLevel::HandleSceneLoaded(const std::string& sceneName) {
    Trace::Write("scene_loaded", {{"scene", sceneName}});
    // The delayed call may outlive this manager, so it holds a Ref and checks it before use.
    Ref<MgrLevel> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(0.3f, [self] {
            if (self) self->ResetLoading();
        });
    WebRequest::ClearCache();
    Resources::UnloadUnusedAssets();
    Resources::CollectGarbage();
}

std::string MgrLevel::BundleUrl(const std::string& scene) const { return streamingBase + scene + BundleArchive::kExtension; }

// There is one download slot, so TakeBundle or EndDownload must empty it before the next start.
// The request is sent immediately, which lets it run during the delay and the fade.
std::shared_ptr<WebRequest> MgrLevel::StartDownload(const std::string& scene, bool cached) {
    currentDownload = cached ? WebRequest::GetCached(BundleUrl(scene), 0) : WebRequest::Get(BundleUrl(scene));
    currentDownload->kind = WebRequest::Kind::Bundle;
    currentDownload->Send();
    return currentDownload;
}

// Call only after awaiting currentDownload. Returns null, with the reason logged, if either the
// request or the reading of the bundle failed.
std::shared_ptr<AssetBundle> MgrLevel::TakeBundle(const std::string& scene) {
    // The download object is released on every path, the error path too.
    std::shared_ptr<AssetBundle> bundle;
    if (!currentDownload->error().empty()) {
        Log::Error(currentDownload->url() + ": " + currentDownload->error());
    } else {
        std::string error;
        bundle = AssetBundle::LoadFromMemory(currentDownload->bytes(), scene, &error);
        if (!bundle) Log::Error(error);
    }
    // Must follow LoadFromMemory, which reads the bytes of the request released here.
    EndDownload();
    return bundle;
}

void MgrLevel::EndDownload() {
    if (currentDownload) currentDownload->Release();
    currentDownload.reset();
}

// The plainest route: no fade and no currentOperation to wait for.
Routine MgrLevel::LoadDefaultRoutine(std::string name, float delay) {
    co_await Wait(delay);
    if (SceneMissing(name)) co_return;
    ReleaseCurrentScene();
    SceneManager::LoadScene(name);
}

Routine MgrLevel::LoadFadeRoutine(std::string name, float delay) {
    co_await Wait(delay);
    if (SceneMissing(name)) co_return;
    FadeScene::FadeOut();
    // Gives the fade time to cover the screen before the old scene is taken apart.
    co_await Wait(0.3f);
    ReleaseCurrentScene();
    currentOperation = SceneManager::LoadSceneAsync(name);
    co_await currentOperation;
    FadeScene::FadeIn();
}

Routine MgrLevel::LoadViaLoadingRoutine(std::string name, float delay, bool fadeInAtEnd) {
    co_await Wait(delay);
    if (SceneMissing(name)) co_return;
    FadeScene::FadeOut();
    co_await Wait(0.3f);
    ReleaseCurrentScene();
    currentOperation = SceneManager::LoadSceneAsync("Loading");
    co_await currentOperation;
    FadeScene::FadeIn();
    // Keeps "Loading" on screen for a second, even if the next scene could be ready sooner.
    co_await Wait(1.0f);
    FadeScene::FadeOut();
    co_await Wait(0.3f);
    currentOperation = SceneManager::LoadSceneAsync(name);
    co_await currentOperation;
    if (fadeInAtEnd) FadeScene::FadeIn();
    Resources::UnloadUnusedAssets();
    Resources::CollectGarbage();
}

Routine MgrLevel::LoadStreamRoutine(std::string name, float delay) {
    std::shared_ptr<AssetBundle> bundle;
    // Download and delay overlap: with a 0.5 s delay and a 2 s download the switch begins after
    // about 2 s, not 2.5 s.
    StartDownload(name, false);
    co_await Wait(delay);
    // The old scene is released only once the new one is at hand, so a failed fetch keeps it usable.
    co_await currentDownload;
    bundle = TakeBundle(name);
    if (!bundle) {
        LoadFailed(name);
        co_return;
    }
    ReleaseCurrentScene();
    currentOperation = SceneManager::LoadSceneAsync(name);
    co_await currentOperation;
    bundle->Unload(false);
}

Routine MgrLevel::LoadStreamFadeRoutine(std::string name, float delay) {
    std::shared_ptr<AssetBundle> bundle;
    StartDownload(name, false);
    co_await Wait(delay);
    FadeScene::FadeOut();
    co_await Wait(0.3f);
    // The screen is already dark here. If the download fails, the old scene is still there and
    // LoadFailed fades it back in.
    co_await currentDownload;
    bundle = TakeBundle(name);
    if (!bundle) {
        LoadFailed(name);
        co_return;
    }
    ReleaseCurrentScene();
    currentOperation = SceneManager::LoadSceneAsync(name);
    co_await currentOperation;
    FadeScene::FadeIn();
    bundle->Unload(false);
}

Routine MgrLevel::LoadStreamViaLoadingRoutine(std::string name, float delay) {
    std::shared_ptr<AssetBundle> bundle;
    StartDownload(name, false);
    co_await Wait(delay);
    FadeScene::FadeOut();
    co_await Wait(0.3f);
    // Unlike the routes without "Loading", the old scene goes before the download is known to have
    // worked, hence ReturnAfterFailure below. The running download is not touched, as UnloadAll
    // covers only the bundles held by MgrBundle.
    ReleaseCurrentScene();
    currentOperation = SceneManager::LoadSceneAsync("Loading");
    co_await currentOperation;
    FadeScene::FadeIn();
    co_await currentDownload;
    bundle = TakeBundle(name);
    if (!bundle) {
        co_await ReturnAfterFailure(name, false);
        co_return;
    }
    FadeScene::FadeOut();
    currentOperation = SceneManager::LoadSceneAsync(name);
    co_await currentOperation;
    FadeScene::FadeIn();
    bundle->Unload(false);
}

// Like LoadStreamViaLoadingRoutine, but through the download cache, and with the new scene held
// back until "Loading" has faded out.
Routine MgrLevel::LoadCachedStreamViaLoadingRoutine(std::string name, float delay, bool fadeInAtEnd) {
    std::shared_ptr<AssetBundle> bundle;
    StartDownload(name, true);
    co_await Wait(delay);
    FadeScene::FadeOut();
    co_await Wait(0.3f);
    ReleaseCurrentScene();
    currentOperation = SceneManager::LoadSceneAsync("Loading");
    co_await currentOperation;
    FadeScene::FadeIn();
    co_await currentDownload;
    bundle = TakeBundle(name);
    if (bundle) currentOperation = SceneManager::LoadSceneAsync(name);
    // The bundle is tested first because without one currentOperation still refers to the load of
    // "Loading".
    if (!bundle || !currentOperation) {
        co_await ReturnAfterFailure(name, true);
        co_return;
    }
    // Holding activation keeps "Loading" visible until the fade has covered it. The loop therefore
    // leaves at 0.85 progress as well, since isDone need not come while activation is held.
    currentOperation->allowSceneActivation = false;
    while (!currentOperation->isDone() && currentOperation->progress() < 0.85f) co_await NextFrame();
    FadeScene::FadeOut();
    co_await Wait(0.3f);
    currentOperation->allowSceneActivation = true;
    // Leaves time for the activated scene to appear before the screen may fade in again.
    co_await Wait(0.3f);
    currentOperation.reset();
    if (fadeInAtEnd) FadeScene::FadeIn();
    // Done only after the scene has been activated; false asks for the bundle alone to go, not the
    // objects loaded from it.
    bundle->Unload(false);
}

}  // namespace dw
