#include "game/workshop/SmallArmCollider.h"

#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/IsDrag.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartNames.h"
#include "game/workshop/SaveCarInfo.h"
#include "game/workshop/WaitTimeAni.h"

namespace dw {

void SmallArmCollider::ResetShared() {
    isInstall = false;
    _StartInstall = false;
    smallColliderDis = 0;
    digger_smallArmPos = {};
}

bool SmallArmCollider::Accepts(std::string_view partName) const { return PartNames::IsSmallArm(partName); }

void SmallArmCollider::Record(SaveCarInfo& car, const std::string& partName) const { car.carSmallArmName = partName; }

void SmallArmCollider::Advance(MenusChangeTools* belt) const {
    IsDrag::IsDraging = false;
    if (belt) belt->tools = PartKind::TopTool;
}

}  // namespace dw
