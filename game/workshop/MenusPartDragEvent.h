#pragma once
// The drag component of a body, a big arm, a small arm or a tool: one class
// per part kind, made from one template. Dropped inside the kind's slot
// trigger and closer than 2 units to the slot's reference point, the part is
// mounted (welded by the slot 0.6 s later), else it flies home:
//
//   kind                   parts                 mounted on             turned to (z)  flies home in
//   MenusBodyDragEvent     "车1".."车9"           the body slot itself   -              0.5 s
//   MenusBigArmDragEvent   "吊臂大1".."吊臂大10"   T_BigArm               -2.607388°     0.5 s
//   MenusSmallDragEvent    "吊臂小1".."吊臂小10"   T_SmallArm             -10°           0.5 s
//   MenusTopDragEvent      "工具1".."工具5"        T_Tool                 -43.41989°     0.6 s
//
// The mount points are the installed demo body's, handed on by the body slot
// (DiggerDemoSelect). Wheels choose between two slots: MenusWheelsDragEvent.
#include "game/workshop/MenusDragEventBase.h"
#include "game/workshop/PartKind.h"

namespace dw {

template <PartKind Kind>
class MenusPartDragEvent : public MenusDragEventBase {
    static_assert(Kind == PartKind::Body || Kind == PartKind::BigArm || Kind == PartKind::SmallArm || Kind == PartKind::TopTool,
                  "MenusPartDragEvent is for the body, the arms and the tool; wheels use MenusWheelsDragEvent");

public:
    template <class S> static void Reflect(S& s) { ReflectCommon(s); }

protected:
    void Release() override;
    Collider2D* hitCollider() const override;
    float flyBackTime() const override { return Kind == PartKind::TopTool ? 0.6f : 0.5f; }
};

extern template class MenusPartDragEvent<PartKind::Body>;
extern template class MenusPartDragEvent<PartKind::BigArm>;
extern template class MenusPartDragEvent<PartKind::SmallArm>;
extern template class MenusPartDragEvent<PartKind::TopTool>;

using MenusBodyDragEvent = MenusPartDragEvent<PartKind::Body>;
using MenusBigArmDragEvent = MenusPartDragEvent<PartKind::BigArm>;
using MenusSmallDragEvent = MenusPartDragEvent<PartKind::SmallArm>;
using MenusTopDragEvent = MenusPartDragEvent<PartKind::TopTool>;

}  // namespace dw
