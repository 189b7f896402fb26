#pragma once
// Drag component of a wheel ("轮1".."轮10"): dropped on the left slot (tried
// first) or the right slot it is mounted there, else it flies home. Each
// wheel's holder in the menu has a spare copy at child 0, whose collider is
// switched on once a wheel of the holder is mounted, so the same wheel can go
// on both sides; child 1 is hidden while the wheel is away from home.
#include "game/workshop/MenusDragEventBase.h"

namespace dw {

class CircleCollider2D;

class MenusWheelsDragEvent : public MenusDragEventBase {
public:
    // The wheel being held; none between presses.
    Ref<GameObject> pressedWheel;
    // The collider switch acts only when set: the wheel's collider was on at start, or its holder gave it out.
    bool isStartShowCollider = true;

    void Start() override;

    template <class S> static void Reflect(S& s) { ReflectCommon(s); }

protected:
    void Release() override;
    Collider2D* hitCollider() const override;
    void OnAcceptedPress() override;
    void SwitchCollider() override;

private:
    // Mounts on one side or sends the wheel home; `left` picks the side.
    void TryMount(bool left);
    CircleCollider2D* circle() const;
};

}  // namespace dw
