#pragma once
// Drag component of a body part ("车1".."车9"): dropped close enough to the
// body slot it is mounted there, else it flies home.
#include "game/workshop/MenusDragEventBase.h"

namespace dw {

class MenusBodyDragEvent : public MenusDragEventBase {
public:
    template <class S> static void Reflect(S& s) { ReflectCommon(s); }

protected:
    void Release() override;
    Collider2D* hitCollider() const override;
};

}  // namespace dw
