#pragma once
// Drag component of a tool ("工具1".."工具5"): dropped inside its slot's trigger and close enough
// to the slot it is mounted on the demo digger's T_Tool mount point, else it flies home.
#include "game/workshop/MenusDragEventBase.h"

namespace dw {

class MenusTopDragEvent : public MenusDragEventBase {
public:
    template <class S> static void Reflect(S& s) { ReflectCommon(s); }

protected:
    void Release() override;
    Collider2D* hitCollider() const override;
    float flyBackTime() const override { return 0.6f; }
};

}  // namespace dw
