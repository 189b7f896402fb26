/*
 * Runs a mounting slot from the flags in its SlotState. The trigger callbacks raise and drop
 * isInstall, and Update measures colliderDistance while it is up. A raised _StartInstall makes
 * Update start InstallRoutine, which clears both flags, waits, and then mounts the part and moves
 * the conveyor on. Derived slots supply the state, the name test, the record to fill and the next
 * step through the virtual methods.
 */
#include "game/workshop/ArmSlotBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/services/MgrAudio.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartEffect.h"

namespace dw {

// A new workshop starts with an empty slot, whatever the last visit left behind.
void ArmSlotBase::Awake() { slot() = SlotState(); }

void ArmSlotBase::Start() { conveyor = MenusChangeTools::Find(); }

void ArmSlotBase::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()) return;
    GameObject* entering = other->gameObject();
    lastEntered() = entering;
    if (!Accepts(entering->name)) return;
    slot().isInstall = true;
    slot().position = transform()->position();
}

void ArmSlotBase::OnTriggerExit2D(Collider2D*) { slot().isInstall = false; }

void ArmSlotBase::Update() {
    SlotState& s = slot();
    if (s.isInstall) {
        if (GameObject* part = lastEntered().get())
            s.colliderDistance = Vector3::Distance(part->transform()->position(), s.position);
    }
    if (!s._StartInstall) return;
    if (InstallsOnlyOnce()) {
        auto* own = GetComponent<SpriteRenderer>();
        if (own && own->sprite()) return;
    }
    StartRoutine(InstallRoutine(), gameObject()->name + ".InstallRoutine");
}

Routine ArmSlotBase::InstallRoutine() {
    slot().isInstall = false;
    // Cleared before the wait, or Update would start another routine on each frame of the 0.6
    // seconds.
    slot()._StartInstall = false;
    // Held locally because another object may enter during the wait and replace lastEntered(). The
    // part may also be gone by then, hence the null checks below.
    Ref<GameObject> part = lastEntered();
    co_await Wait(0.6f);

    PartEffect::Spawn(G_PartEffect, transform()->position(), EffectSortingOrder(), gameObject()->name);
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("welding", 1, 1);

    GameObject* p = part.get();
    auto* own = GetComponent<SpriteRenderer>();
    if (!own) Log::Warning(gameObject()->name + ": the slot has no SpriteRenderer; the mounted part cannot be shown");
    if (p && own) {
        if (auto* partRenderer = p->GetComponent<SpriteRenderer>()) own->setSprite(partRenderer->sprite());
    }
    if (p) {
        if (MgrData* data = App::Data()) Record(data->CarInfo(), p->name);
        p->SetActive(false);
    }
    // Moves the hints on in CursorPosition: going from 1 to 2 hides hint 2 and shows hint 3.
    Workshop().cusorCount += 1;

    MenusChangeTools* belt = conveyor.get();
    Advance(belt);
    if (belt) belt->isMove = true;
    else Log::Warning(gameObject()->name + ": no conveyor; the workshop cannot move on");

    const float finish = BuildFinishDelay();
    if (finish < 0) co_return;
    co_await Wait(finish);
    if (MgrAudio* audio = App::Audio()) audio->Play("build_finish", false, 1, 1);
}

}  // namespace dw
