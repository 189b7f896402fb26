/*
 * Takes a press on a level button through to a scene change. OnPress plays the sounds, disables
 * the listed colliders and starts EnterLevelRoutine, which requests the car body, waits and then
 * requests the level. The colliders double as the lock state: OnPress refuses while its own is
 * off, and UnlockMap turns them on again when the load fails.
 */
#include "game/menus/OnClickLevel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/TweenScale.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/core/MgrLevel.h"
#include "game/core/MgrPrefab.h"
#include "game/services/MgrAudio.h"

namespace dw {

// Unlisted names give an empty string, which PlayLevelVoice takes as nothing to play.
std::string OnClickLevel::LevelVoice(const std::string& levelName) {
    if (levelName == "experience_green") return "rhamphorhynchus_voice";
    if (levelName == "experience_violet") return "lambeosaurus_voice";
    if (levelName == "experience_blue") return "therizinosaurus_voice";
    if (levelName == "experience_gem") return "tyrannosaurus_voice";
    return {};
}

void OnClickLevel::PlayLevelVoice(const std::string& levelName) {
    const std::string voice = LevelVoice(levelName);
    if (!voice.empty()) App::Audio()->Play(voice, false, 1, 1);
}

void OnClickLevel::OnPress(bool pressed) {
    if (!pressed) return;
    // A second finger on another hill in the same frame arrives after the first press locked the map.
    if (const Collider2D* own = GetComponent<Collider2D>(); own && !own->enabled()) return;
    App::Audio()->Play("hill_hit", false, 1, 1);
    PlayLevelVoice(LevelName);
    TweenScale::Begin(gameObject(), 0.1f, {0.9f, 0.9f, 0.9f});
    // The list should include this button's own collider, since the check above reads that one to
    // detect a locked map.
    for (const auto& collider : LevelPolygonCollider2D)
        if (collider) collider->setEnabled(false);
    StartRoutine(EnterLevelRoutine(), "EnterLevelRoutine");
}

Routine OnClickLevel::EnterLevelRoutine() {
    MgrData* data = App::Data();
    const std::string body = data->CarInfo().carBodyName;
    Ref<MgrData> dataRef(data);
    // The callback may run later, so it holds a Ref to the data instead of a raw pointer. An asset
    // that is not a Template leaves _Car null.
    App::Prefab()->LoadObject(body, [dataRef](std::shared_ptr<Asset> asset) {
        if (dataRef) dataRef->_Car = std::dynamic_pointer_cast<Template>(asset);
    });
    // The level is requested after this pause whether or not the car body has arrived.
    co_await Wait(0.8f);
    // A refused or failed load leaves the child on this map: the buttons take presses again.
    MgrLevel* level = App::Level();
    // Connected before LoadScene so that a failure signalled during the call is caught as well.
    loadFailed_ = level->SceneLoadFailed.Connect(this, [this](const std::string&) { UnlockMap(); });
    if (!level->LoadScene(LevelName, 0, LoadMode::LoadingCacheStreamFadeInAsync)) UnlockMap();
}

void OnClickLevel::UnlockMap() {
    // Dropping the connection keeps a later failure of some other load from unlocking this map.
    // Running twice is harmless.
    loadFailed_.Disconnect();
    for (const auto& collider : LevelPolygonCollider2D)
        if (collider) collider->setEnabled(true);
}

}  // namespace dw
