#pragma once
// What the five part-menu drag components share: the press that lifts a part
// (only one part at a time: the drag lock in WorkshopState.h), the release that either mounts it on
// the demo digger or sends it flying home, the lock release half a second
// later, and the per-frame switch of the part's hit collider. The finger-
// following itself is the UI drag object's work on the same part.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventHandler.h"
#include "game/workshop/MenuState.h"

namespace dw {

class Collider2D;
class DiggerDemoSelect;
class MenusStateController;

class MenusDragEventBase : public Component, public UIEventHandler {
public:
    // Local position and scale at start: where the part flies back to.
    Vector3 startLocalPosition;
    Vector3 startScale{1, 1, 1};
    // The body slot on "Digger_Select" (the body menu does not need it).
    Ref<DiggerDemoSelect> bodySlot;
    Ref<GameObject> partObject;

    void Start() override;
    void Update() override;
    void OnPress(bool pressed) override;

    MenuState toolState() const;
    // Whether this part's press was accepted and its finger is still down.
    bool isHeld() const { return held_; }

    template <class S> static void ReflectCommon(S& s) {
        DW_FIELDS(s, startLocalPosition, startScale);
    }

protected:
    // The drop test and its outcome, on the release of an accepted press.
    virtual void Release() = 0;
    // The collider the finger hits: a polygon, a circle for wheels.
    virtual Collider2D* hitCollider() const = 0;
    // Seconds the position takes to fly back (the scale always takes 0.5 s).
    virtual float flyBackTime() const { return 0.5f; }
    virtual void OnAcceptedPress() {}
    // Every frame while the part's renderer is visible.
    virtual void SwitchCollider();

    void SetState(MenuState state);
    // Tweens the part onto a mount point (world units) over 0.6 s; `angle`: z degrees, or none.
    void MountAt(Vector3 worldPosition, const float* angle);
    void FlyBack();
    // Every mount point comes from the installed demo body; without one the part goes home.
    bool CheckMountPoint(const Ref<Transform>& point, const char* name);

    Ref<MenusStateController> state_;

private:
    Routine ReleaseDragLock();
    bool held_ = false;
    int heldFinger_ = -1;
};

}  // namespace dw
