/*
 * Parks the digger and then runs the closing scene as one timed routine. The trigger handler fires
 * once, freezes the physics and ends the drive begun by VioltSceneArriveFinishEvent. FinaleRoutine
 * then starts the gems, the camera glide, the truck and the cheering figure in turn, signalling
 * the gems and the truck through flags. Before the next level loads, CarryDigger requests the
 * digger's body template.
 */
#include "game/level/VioltStopPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/core/App.h"
#include "game/core/LoadMode.h"
#include "game/core/MgrData.h"
#include "game/core/MgrLevel.h"
#include "game/core/MgrPrefab.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/DiggerParts.h"
#include "game/driving/SmothFllowCar.h"
#include "game/gems/GemsAnimation.h"
#include "game/level/CreatureRules.h"
#include "game/level/TruckEvent.h"
#include "game/level/VioltSceneArriveFinishEvent.h"
#include "game/services/MgrAudio.h"

namespace dw {

void VioltStopPosition::Start() {
    mainCamera = Camera::main();
    digger = DiggerParts::Digger();
    GameObject* body = GameObject::Find("truck_body");
    truck = body ? body->GetComponent<TruckEvent>() : nullptr;
    if (!truck) App::LogWarning("VioltStopPosition on \"" + name() + "\": no TruckEvent on \"truck_body\"; no truck leaves");
    if (LevelName.empty()) App::LogWarning("VioltStopPosition on \"" + name() + "\": LevelName is empty; the level map follows");
}

void VioltStopPosition::OnTriggerEnter2D(Collider2D* other) {
    if (stopped_ || !creature::IsRightWheel(other)) return;
    if (!digger) digger = DiggerParts::Digger();
    if (!digger) return;
    // Set only once a digger is found, so a crossing without one does not use up the finale.
    stopped_ = true;
    for (size_t i = 0; i < 2 && i < digger->wheels.size(); ++i)
        if (Rigidbody2D* rb = digger->wheels[i] ? digger->wheels[i]->GetComponent<Rigidbody2D>() : nullptr)
            rb->setFreezeRotation(true);
    digger->_ControllerState = ControllerType::AnimatorController;
    if (Rigidbody2D* rb = digger->body()) {
        // Constraints, kinematic mode and zeroed velocities together hold the body where it
        // crossed, with no leftover motion.
        rb->setConstraints(RigidbodyConstraints2D::FreezeAll);
        rb->setIsKinematic(true);
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
    digger->PlayEngineSound(3);
    // Without this the arrival line's FixedUpdate would go on adding torque to the parked wheels.
    VioltSceneArriveFinishEvent::IsMove = false;
    StartRoutine(FinaleRoutine(), "VioltStopPosition.FinaleRoutine");
}

// Without gems the truck leaves about 8 seconds after the stop and the next scene is requested at
// about 13; carried gems add 5 seconds to both.
Routine VioltStopPosition::FinaleRoutine() {
    co_await Wait(2);
    if (GemsAnimation::gemCount > 0) {
        GemsAnimation::isStartGemAni = true;
        co_await Wait(5);
    }
    // The levels' camera follows a rig that carries the follower, within the level's bounds; the glide moves
    // what the follower moved, so the camera comes along and still never looks past the walls.
    SmothFllowCar* follow = mainCamera ? mainCamera->GetComponent<SmothFllowCar>() : nullptr;
    if (!follow) follow = GameObject::FindObjectOfType<SmothFllowCar>();
    // Prefers the follower's object, then the camera's own; with neither, the glide is skipped and
    // the rest of the finale still runs.
    GameObject* glider = follow ? follow->gameObject() : mainCamera ? mainCamera->gameObject() : nullptr;
    if (follow) follow->isOpenControllerCamera = false;
    if (glider) {
        // Only x changes; y and z are kept from where the glide starts.
        const Vector3 at = glider->transform()->position();
        Tween::MoveTo(glider, {CameraMoveTargetPosX, at.y, at.z}, 2, 0, Ease::EaseInOutCubic, true);
    }
    // Covers the 2-second glide and leaves half a second of rest before the laugh.
    co_await Wait(2.5f);
    if (truck) truck->isPlayAnimation = true;
    if (MgrAudio* audio = App::Audio()) audio->Play("laugh_end", false, 1, 1);
    co_await Wait(2);
    if (MgrAudio* audio = App::Audio()) audio->Play("truck_engine_start", false, 1, 1);
    co_await Wait(0.5f);
    if (MgrAudio* audio = App::Audio()) audio->Play("engine_loop_high", false, 1, 1);
    co_await Wait(1);
    if (MgrAudio* audio = App::Audio()) {
        audio->Stop("bg_loop");
        audio->Play("end_cheers", false, 1, 1);
    }
    if (truck) truck->isStartMove = true;
    if (T_PlayerCheerAniPos) {
        // Read only now, after the glide, so the figure lands where the camera ended up. It keeps
        // its own z, and without a camera its own place.
        const Vector3 cam = mainCamera ? mainCamera->transform()->position() : T_PlayerCheerAniPos->position();
        T_PlayerCheerAniPos->setPosition({cam.x, cam.y, T_PlayerCheerAniPos->position().z});
        T_PlayerCheerAniPos->gameObject()->SetActive(true);
    }
    if (T_TweenAlpha) T_TweenAlpha->setEnabled(true);
    if (T_TweenScale) T_TweenScale->setEnabled(true);
    co_await Wait(2);
    const std::string next = LevelName.empty() ? "selectlevels" : LevelName;
    // The next level is entered with the digger carried in, as from the map: with bundles the body template
    // arrives over frames, and a level that built it itself would start its gems before there is a "Car".
    if (next != "selectlevels") CarryDigger();
    // Gives the template requested above time to arrive before the scene changes.
    co_await Wait(3);
    if (MgrLevel* level = App::Level()) level->LoadScene(next, 0, LoadMode::LoadingCacheStreamFadeAsync);
}

// The template may arrive after this method has returned, so the result is stored by the callback.
// Without the data or prefab manager nothing is requested.
void VioltStopPosition::CarryDigger() {
    MgrData* data = App::Data();
    MgrPrefab* prefabs = App::Prefab();
    if (!data || !prefabs) return;
    Ref<MgrData> dataRef(data);
    prefabs->LoadObject(data->CarInfo().carBodyName, [dataRef](std::shared_ptr<Asset> asset) {
        // The callback tests the reference before writing to it. An asset that is not a Template
        // casts to null, and _Car is then null.
        if (dataRef) dataRef->_Car = std::dynamic_pointer_cast<Template>(asset);
    });
}

}  // namespace dw
