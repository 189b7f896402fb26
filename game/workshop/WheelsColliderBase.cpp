/*
 * Tracks a wheel inside one side's trigger and welds it on when the menu asks. Trigger events and
 * Update publish presence and distance in the shared slot state, which the wheel's drag code reads
 * on release; its _StartInstall then starts InstallRoutine here. The routine shows the part's
 * sprite on the digger's own wheel object and hides the part. Once both sides show a sprite, the
 * belt moves on to the big arms.
 */
#include "game/workshop/WheelsColliderBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"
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
void WheelsColliderBase::Awake() { slot() = SlotState(); }

void WheelsColliderBase::Start() {
    // The wheel menu looks at this trigger to tell whether the side is taken.
    slot().trigger = GetComponent<CircleCollider2D>();
    conveyor = MenusChangeTools::Find();
}

void WheelsColliderBase::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject() || !PartNames::IsWheel(other->gameObject()->name)) return;
    touchingWheel = other->gameObject();
    slot().isInstall = true;
}

void WheelsColliderBase::OnTriggerExit2D(Collider2D*) { slot().isInstall = false; }

void WheelsColliderBase::Update() {
    SlotState& s = slot();
    // The distance is refreshed just while a wheel is inside and otherwise keeps its last value,
    // so readers must check isInstall first.
    if (s.isInstall) {
        if (GameObject* wheel = touchingWheel.get())
            s.colliderDistance = Vector3::Distance(wheel->transform()->position(), transform()->position());
    }
    if (s._StartInstall) StartRoutine(InstallRoutine(), "WheelsCollider.InstallRoutine");
}

Routine WheelsColliderBase::InstallRoutine() {
    // Cleared before the first wait, so one request starts one weld.
    slot()._StartInstall = false;
    slot().isInstall = false;
    // A copy of its own, because another wheel may replace touchingWheel during the wait.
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
    // The flash is drawn one step behind the wheel: order 5 gives 4, and a missing renderer gives
    // -1.
    PartEffect::Spawn(G_PartEffect, transform()->position(), (sideRenderer ? sideRenderer->sortingOrder : 0) - 1,
                      gameObject()->name);
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("welding", 1, 1);

    // Fetched again after the wait instead of keeping a plain pointer across it.
    GameObject* w = wheel.get();
    if (sideRenderer && w) {
        // WaitTimeAni later reads the wheel's name from this sprite.
        if (SpriteRenderer* partRenderer = RendererOf(w)) sideRenderer->setSprite(partRenderer->sprite());
    }
    if (w) w->SetActive(false);
    if (GameObject* hint = bigCursor.get()) hint->SetActive(false);
    if (GameObject* hint = smallCursor.get()) hint->SetActive(false);
    Workshop().IsDraging = false;

    // Tested after the sprite is set, so the second side to finish moves the belt; after the
    // first, the wheel menu stays.
    if (ShowsSprite(LeftWheels.get()) && ShowsSprite(RightWheels.get())) {
        if (MenusChangeTools* belt = conveyor.get()) {
            belt->tools = PartKind::BigArm;
            belt->isMove = true;
        }
        Workshop().cusorCount += 1;
    }
}

}  // namespace dw
