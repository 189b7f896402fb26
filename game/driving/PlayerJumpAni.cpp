/*
 * Runs the driver's entry as a chain: the first enabling looks up the parts and starts a routine,
 * the routine takes the digger over and starts the animation, and two animation events finish the
 * job. ChangeSpriteHide has to come before RecaveDiggerSize, because the second undoes the squat
 * and the reparenting of the first. The looked-up parts are shared by all steps, and each step
 * tests the ones it uses, so a missing part drops its own effect and the rest still runs.
 */
#include "game/driving/PlayerJumpAni.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/DiggerParts.h"
#include "game/services/MgrAudio.h"

namespace dw {


namespace {
// Child 0 of child 0: the part of the seated driver that stays hidden until the landing.
SpriteRenderer* HiddenPartOf(const Ref<GameObject>& driver) {
    GameObject* c = driver ? driver->childObject(0) : nullptr;
    GameObject* cc = c ? c->childObject(0) : nullptr;
    return cc ? cc->GetComponent<SpriteRenderer>() : nullptr;
}
void Play(const char* clip) {
    if (MgrAudio* audio = App::Audio()) audio->Play(clip, false, 1, 1);
}
}  // namespace

// The flag makes this a one-time start: enabling the component again neither repeats the lookups
// nor replays the jump.
void PlayerJumpAni::OnEnable() {
    if (initialised_) return;
    initialised_ = true;
    InitJump();
}

DiggerMove* PlayerJumpAni::digger() const { return carObject ? carObject->GetComponent<DiggerMove>() : nullptr; }

void PlayerJumpAni::InitJump() {
    GameObject* self = gameObject();
    carObject = DiggerParts::Find(self, "Car");
    diggerObject = DiggerParts::FindWithTag(self, "Digger");
    carCenterPoint = DiggerParts::Find(self, "Car_CenterPoint");
    ensembleObject = DiggerParts::Find(self, "Enmeble");
    playerDigger = DiggerParts::FindWithTag(self, "Player_Digger");
    controllerObject = DiggerParts::Find(self, "digger_Controller");
    jumpAnimator = GetComponent<Animator>();
    if (!carObject || !diggerObject || !carCenterPoint || !ensembleObject || !playerDigger || !controllerObject || !jumpAnimator)
        App::LogWarning("PlayerJumpAni on \"" + name() +
                        "\": the digger needs \"Car\", \"Car_CenterPoint\", \"Enmeble\", \"digger_Controller\", objects tagged "
                        "\"Digger\" and \"Player_Digger\" and an Animator here; the jump is incomplete");
    // Stays hidden until ShowSeatedDriver turns it on at the landing.
    if (SpriteRenderer* r = HiddenPartOf(playerDigger)) r->setEnabled(false);
    StartRoutine(JumpRoutine(), "PlayerJumpAni.JumpRoutine");
}

// The digger is taken over 0.2 + 0.5 = 0.7 s after the start, just before the jump animation
// plays.
Routine PlayerJumpAni::JumpRoutine() {
    co_await Wait(0.2f);
    Play("yapi");
    co_await Wait(0.5f);
    Play("dino_jump");
    if (DiggerMove* d = digger()) {
        d->_ControllerState = ControllerType::AnimatorController;
        d->isStartController = true;
    }
    const MgrData* data = App::Data();
    // Without saved car info the test is false and the ordinary jump, Player_Jump01, is played.
    const bool tallCab = data && data->C_SaveCarInfo && data->C_SaveCarInfo->carBodyName == "车8";
    if (jumpAnimator) jumpAnimator->Play(tallCab ? "Player_Jump08" : "Player_Jump01");
}

void PlayerJumpAni::ShowSeatedDriver() {
    if (!playerDigger) return;
    if (auto* r = playerDigger->GetComponent<SpriteRenderer>()) r->setEnabled(true);
    if (SpriteRenderer* r = HiddenPartOf(playerDigger)) r->setEnabled(true);
    if (auto* a = playerDigger->GetComponent<Animator>()) a->setEnabled(true);
}

void PlayerJumpAni::ChangeSpriteHide() {
    Play("dino_land");
    // The picture has to hang under the pivot for the squat to reach it: at y scale 0.97 a picture
    // 2 units tall shows 1.94 units tall.
    if (diggerObject && carCenterPoint) diggerObject->transform()->SetParent(carCenterPoint->transform(), true);
    ShowSeatedDriver();
    if (carCenterPoint) carCenterPoint->transform()->setLocalScale({1, 0.97f, 1});
    if (controllerObject) controllerObject->SetActive(false);
}

void PlayerJumpAni::RecaveDiggerSize() {
    // Full scale comes back before the picture leaves the pivot, so that it does not leave while
    // squashed.
    if (carCenterPoint) carCenterPoint->transform()->setLocalScale({1, 1, 1});
    if (diggerObject && ensembleObject) diggerObject->transform()->SetParent(ensembleObject->transform(), true);
    if (DiggerMove* d = digger()) {
        d->_ControllerState = ControllerType::NoneController;
        d->PlayEngineSound(4);
    }
    // The parent goes one second later and takes this component with it; without a parent nothing
    // is destroyed.
    if (Transform* parent = transform()->parent()) Destroy(parent->gameObject(), 1);
}

}  // namespace dw
