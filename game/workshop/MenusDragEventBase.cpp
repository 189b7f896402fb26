/*
 * Carries a part from press to drop. An accepted press takes the drag lock and lifts the part; the
 * release lets the subclass choose MountAt or FlyBack, each of which sets the state, and half a
 * second later ReleaseDragLock reads that state to decide whether the lock opens. The state lives
 * in the part's MenusStateController, so without one SetState does nothing and the part reads as
 * NormalState.
 */
#include "game/workshop/MenusDragEventBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventSystem.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"
#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/MenusStateController.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

void MenusDragEventBase::Start() {
    // Taken in local space, which is also the space FlyBack tweens in.
    startLocalPosition = transform()->localPosition();
    startScale = transform()->localScale();
    partObject = gameObject();
    state_ = GetComponent<MenusStateController>();
    if (!state_) Log::Warning("part '" + gameObject()->name + "' has no MenusStateController; it cannot be mounted");
    GameObject* slot = GameObject::Find("Digger_Select");
    bodySlot = slot ? slot->GetComponent<DiggerDemoSelect>() : nullptr;
}

MenuState MenusDragEventBase::toolState() const {
    MenusStateController* s = state_.get();
    return s ? s->toolState : MenuState::NormalState;
}

void MenusDragEventBase::SetState(MenuState state) {
    if (MenusStateController* s = state_.get()) s->toolState = state;
}

void MenusDragEventBase::Update() {
    // A resting body falls asleep, and a sleeping body moved by the finger or a
    // tween would never touch a slot's trigger.
    if (toolState() != MenuState::NormalState) {
        if (auto* body = GetComponent<Rigidbody2D>()) body->WakeUp();
    }
    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer && renderer->isVisible()) SwitchCollider();
}

void MenusDragEventBase::SwitchCollider() {
    Collider2D* hit = hitCollider();
    if (!hit) return;
    const MenuState s = toolState();
    // While the lock is held, resting parts cannot be hit, but the lifted part keeps its collider
    // so that it can still meet a slot's trigger.
    const bool off = (Workshop().IsDraging && s == MenuState::NormalState) || s == MenuState::InstallState;
    hit->setEnabled(!off);
}

void MenusDragEventBase::OnPress(bool pressed) {
    if (pressed) {
        Workshop().index += 1;
        if (MgrAudio* audio = App::Audio()) audio->PlaySound("factory_press", 1, 1);
        // Refused presses count too. Finger A gives 1 and is accepted, finger B gives 2 and is
        // refused; after B lifts the count is 0, yet a new press still fails on the lock A holds.
        if (Workshop().IsDraging || Workshop().index != 1) return;
        Workshop().IsDraging = true;
        held_ = true;
        heldFinger_ = UIEventSystem::currentTouchID();
        if (toolState() == MenuState::InstallState) return;
        OnAcceptedPress();
        Tween::ScaleTo(gameObject(), {1.2f, 1.2f, 1.2f}, 0.5f, 0, Ease::Linear);
        if (auto* r = GetComponent<SpriteRenderer>()) r->sortingOrder = 80;
        SetState(MenuState::NormalAniState);
        return;
    }

    const int finger = UIEventSystem::currentTouchID();
    // A negative id on either side skips the finger comparison, so such a release counts as the
    // holder's.
    if (!held_ || (finger >= 0 && heldFinger_ >= 0 && finger != heldFinger_)) {
        // A finger whose press was refused: the part it may have pulled goes home,
        // and the lock stays with the part that holds it.
        Workshop().index = 0;
        if (!held_ && toolState() != MenuState::InstallState) FlyBack();
        return;
    }
    held_ = false;
    heldFinger_ = -1;
    Release();
    // Has to follow Release, which sets the state the routine checks.
    StartRoutine(ReleaseDragLock(), "MenusDrag.ReleaseDragLock");
    Workshop().index = 0;
}

Routine MenusDragEventBase::ReleaseDragLock() {
    co_await Wait(0.5f);
    // A mounted part keeps the lock, so no other part can be lifted until something else clears
    // it, as ConveyorSettle does after a move.
    Workshop().IsDraging = toolState() == MenuState::InstallState;
}

bool MenusDragEventBase::CheckMountPoint(const Ref<Transform>& point, const char* name) {
    if (point) return true;
    Log::Warning("part '" + gameObject()->name + "': the body slot has no " + name + " mount point yet; the part goes back");
    return false;
}

void MenusDragEventBase::MountAt(Vector3 worldPosition, const float* angle) {
    if (Collider2D* hit = hitCollider()) hit->setEnabled(false);
    // Without this state SwitchCollider would turn the collider back on at the next visible frame.
    SetState(MenuState::InstallState);
    TweenPosition::Begin(gameObject(), 0.6f, worldPosition, true);
    Tween::ScaleTo(gameObject(), {1, 1, 1}, 0.6f, 0, Ease::Linear);
    // With no angle the part keeps its present rotation.
    if (angle) Tween::RotateTo(gameObject(), {0, 0, *angle}, 0.6f, 0, Ease::Linear);
}

void MenusDragEventBase::FlyBack() {
    // The position takes flyBackTime(), which a subclass may lengthen, while the scale keeps its
    // own 0.5 s.
    TweenPosition::Begin(gameObject(), flyBackTime(), startLocalPosition);
    Tween::ScaleTo(gameObject(), startScale, 0.5f, 0, Ease::Linear);
    SetState(MenuState::DragEndState);
}

}  // namespace dw
