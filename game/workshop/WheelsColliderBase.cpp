#include "game/workshop/WheelsColliderBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"
#include "game/workshop/CursorPosition.h"
#include "game/workshop/IsDrag.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartEffect.h"
#include "game/workshop/PartNames.h"

namespace dw {

namespace {
SpriteRenderer* RendererOf(GameObject* go) { return go ? go->GetComponent<SpriteRenderer>() : nullptr; }
bool ShowsSprite(GameObject* go) {
    SpriteRenderer* r = RendererOf(go);
    return r && r->sprite();
}
}  // namespace

// A new workshop starts with an empty slot, whatever the last visit left behind.
void WheelsColliderBase::Awake() { ResetSide(); }

void WheelsColliderBase::Start() {
    trigger() = GetComponent<CircleCollider2D>();
    conveyor = MenusChangeTools::Find();
}

void WheelsColliderBase::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject() || !PartNames::IsWheel(other->gameObject()->name)) return;
    touchingWheel = other->gameObject();
    installFlag() = true;
}

void WheelsColliderBase::OnTriggerExit2D(Collider2D*) { installFlag() = false; }

void WheelsColliderBase::Update() {
    if (installFlag()) {
        if (GameObject* wheel = touchingWheel.get())
            colliderDistance() = Vector3::Distance(wheel->transform()->position(), transform()->position());
    }
    if (startInstallFlag()) StartRoutine(InstallRoutine(), "WheelsCollider.InstallRoutine");
}

Routine WheelsColliderBase::InstallRoutine() {
    startInstallFlag() = false;
    installFlag() = false;
    Ref<GameObject> wheel = touchingWheel;
    if (GameObject* w = wheel.get()) {
        if (auto* hit = w->GetComponent<Collider2D>()) hit->setEnabled(false);
    }
    // The menu has already switched the trigger off; this slot's work is done after the weld.
    setEnabled(false);
    co_await Wait(0.6f);

    GameObject* side = sideWheel();
    SpriteRenderer* sideRenderer = RendererOf(side);
    if (!sideRenderer)
        Log::Warning(gameObject()->name + ": the side's wheel object has no SpriteRenderer; the wheel cannot be shown");
    PartEffect::Spawn(G_PartEffect, transform()->position(), (sideRenderer ? sideRenderer->sortingOrder : 0) - 1,
                      gameObject()->name);
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("welding", 1, 1);

    GameObject* w = wheel.get();
    if (sideRenderer && w) {
        if (SpriteRenderer* partRenderer = RendererOf(w)) sideRenderer->setSprite(partRenderer->sprite());
    }
    if (w) w->SetActive(false);
    if (GameObject* hint = bigCursor.get()) hint->SetActive(false);
    if (GameObject* hint = smallCursor.get()) hint->SetActive(false);
    IsDrag::IsDraging = false;

    if (ShowsSprite(LeftWheels.get()) && ShowsSprite(RightWheels.get())) {
        if (MenusChangeTools* belt = conveyor.get()) {
            belt->tools = PartKind::BigArm;
            belt->isMove = true;
        }
        CursorPosition::cusorCount += 1;
    }
}

}  // namespace dw
