#pragma once
// Moves a target (its own object by default) with the finger that drags it:
// a UI object by the finger's movement in virtual pixels, a world object by
// the movement as the camera that draws it sees it. dragMovement picks the
// world axes that follow (1 follows, 0 stays). With Momentum the target
// coasts on after release and slows down; with restrictWithinPanel a UI
// target is kept inside the window of the panel above it. Moves run on the
// unscaled clock.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class Camera;
class Transform;

class UIDragObject : public Component, public UIEventHandler {
public:
    enum class DragEffect { None, Momentum };

    UIDragObject();

    Ref<Transform> target;              // what moves; this object when not set, nothing once it is destroyed
    Vector3 dragMovement{1, 1, 0};      // per world axis: 1 follows the finger, 0 stays
    DragEffect dragEffect = DragEffect::None;
    float momentumAmount = 1;           // release speed as a share of the finger's speed
    float dampenStrength = 9;           // per second: how fast the release speed dies away
    bool restrictWithinPanel = false;   // UI targets only

    bool isDragging() const { return pressed_; }
    // The release speed left (world units per second).
    Vector3 currentMomentum() const { return momentum_; }

    // The world movement a finger movement of `screenDeltaPx` makes for the target.
    Vector3 ScreenDeltaToWorld(Vector2 screenDeltaPx) const;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 deltaPx) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, target, dragMovement, dragEffect, momentumAmount, dampenStrength, restrictWithinPanel);
    }

protected:
    void Update() override;
    void OnDisable() override;

private:
    Transform* Target() const;
    void Move(Vector3 worldDelta);
    void KeepInsidePanel();
    const Camera* CameraFor(const GameObject* go) const;

    bool pressed_ = false;
    Vector3 frameMove_;  // world units dragged this frame
    Vector3 velocity_;   // world units per second while pressed
    Vector3 momentum_;
};

}  // namespace dw

DW_ENUM_NAMES(dw::UIDragObject::DragEffect, "None", "Momentum")
