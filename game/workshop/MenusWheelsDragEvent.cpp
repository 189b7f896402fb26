/*
 * A released wheel tries one side's slot and is either tweened onto its mount point or flown home.
 * The two sides share their state through Workshop(): the slots report a wheel inside and its
 * distance, and this code answers with _StartInstall, which starts the slot's weld. A press hides
 * the holder's child 1, and a successful mount opens the spare at child 0.
 */
#include "game/workshop/MenusWheelsDragEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TweenPosition.h"
#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

namespace {
// A missing trigger counts as not off, so a side without one never makes the menu look full.
bool TriggerOff(const Ref<CircleCollider2D>& trigger) {
    CircleCollider2D* t = trigger.get();
    return t && !t->enabled();
}
}  // namespace

CircleCollider2D* MenusWheelsDragEvent::circle() const { return GetComponent<CircleCollider2D>(); }
Collider2D* MenusWheelsDragEvent::hitCollider() const { return circle(); }

void MenusWheelsDragEvent::Start() {
    MenusDragEventBase::Start();
    CircleCollider2D* c = circle();
    // Remembered because a spare starts with its collider off, and the base's switch must not turn
    // it on before the holder gives it out.
    isStartShowCollider = c && c->enabled();
    if (auto* r = GetComponent<SpriteRenderer>()) r->sortingOrder = 8;
}

void MenusWheelsDragEvent::OnAcceptedPress() {
    pressedWheel = gameObject();
    if (GameObject* parent = gameObject()->parentObject()) {
        if (GameObject* mark = parent->childObject(1)) mark->SetActive(false);
    }
}

void MenusWheelsDragEvent::SwitchCollider() {
    if (isStartShowCollider) MenusDragEventBase::SwitchCollider();
    // Both sides have a wheel: nothing more may be taken from this menu until it leaves.
    if (TriggerOff(Workshop().leftWheel.trigger) && TriggerOff(Workshop().rightWheel.trigger)) {
        // Comes after the base's switch, so that this final off is what remains.
        if (CircleCollider2D* c = circle()) c->setEnabled(false);
        Workshop().IsDraging = true;
    }
}

void MenusWheelsDragEvent::Release() {
    // When a wheel is inside both slots, the left alone is tried; if that mount fails, the wheel
    // goes home without trying the right.
    if (Workshop().leftWheel.isInstall) TryMount(true);
    else if (Workshop().rightWheel.isInstall) TryMount(false);
    else FlyBack();
    // Cleared last, because TryMount reads it to find the held wheel's collider.
    pressedWheel.reset();
}

void MenusWheelsDragEvent::TryMount(bool left) {
    SlotState& side = left ? Workshop().leftWheel : Workshop().rightWheel;
    const float distance = side.colliderDistance;
    bool& startInstall = side._StartInstall;
    DiggerDemoSelect* slot = bodySlot.get();
    const Ref<Transform> point = slot ? (left ? slot->T_LeftWheel : slot->T_RightWheel) : Ref<Transform>();
    if (distance >= 2 || !slot || !CheckMountPoint(point, left ? "T_LeftWheel" : "T_RightWheel")) {
        startInstall = false;
        FlyBack();
        return;
    }

    Workshop().IsDraging = false;
    // The slot's Update picks this up and starts InstallRoutine.
    startInstall = true;
    if (CircleCollider2D* trigger = side.trigger.get())
        trigger->setEnabled(false);
    if (GameObject* held = pressedWheel.get()) {
        if (auto* c = held->GetComponent<CircleCollider2D>()) c->setEnabled(false);
    } else if (CircleCollider2D* own = circle()) {
        own->setEnabled(true);
    }
    // The holder's spare copy becomes takeable, so the same wheel can go on the other side too.
    if (GameObject* parent = gameObject()->parentObject()) {
        if (GameObject* spare = parent->childObject(0)) {
            if (auto* c = spare->GetComponent<CircleCollider2D>()) c->setEnabled(true);
            if (auto* drag = spare->GetComponent<MenusWheelsDragEvent>()) drag->isStartShowCollider = true;
        }
    }
    // The flight lasts 0.6 s, the same as the wait in InstallRoutine, so the wheel arrives as the
    // flash appears and its sprite is taken over.
    TweenPosition::Begin(gameObject(), 0.6f, point->position(), true);
    Tween::ScaleTo(gameObject(), {1, 1, 1}, 0.6f, 0, Ease::Linear);
    SetState(MenuState::InstallState);
}

}  // namespace dw
