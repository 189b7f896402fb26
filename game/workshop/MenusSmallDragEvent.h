#pragma once
// Drag component of a small arm ("吊臂小1".."吊臂小10"): dropped inside its slot's trigger and close enough
// to the slot it is mounted on the demo digger's T_SmallArm mount point, else it flies home.
#include "game/workshop/MenusDragEventBase.h"

namespace dw {

class MenusSmallDragEvent : public MenusDragEventBase {
public:
    template <class S> static void Reflect(S& s) { ReflectCommon(s); }

protected:
    void Release() override;
    Collider2D* hitCollider() const override;
};

}  // namespace dw
