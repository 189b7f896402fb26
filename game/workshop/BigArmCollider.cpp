#include "game/workshop/BigArmCollider.h"

#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/IsDrag.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartNames.h"
#include "game/workshop/SaveCarInfo.h"
#include "game/workshop/WaitTimeAni.h"

namespace dw {

void BigArmCollider::ResetShared() {
    isInstall = false;
    _StartInstall = false;
    bigArmColliderDis = 0;
    digger_bigArmPos = {};
}

bool BigArmCollider::Accepts(std::string_view partName) const { return PartNames::IsBigArm(partName); }

void BigArmCollider::Record(SaveCarInfo& car, const std::string& partName) const { car.carBigArmName = partName; }

void BigArmCollider::Advance(MenusChangeTools* belt) const {
    if (belt) belt->tools = PartKind::SmallArm;
}

}  // namespace dw
