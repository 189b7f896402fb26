#include "game/workshop/TopToolCollider.h"

#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/IsDrag.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartNames.h"
#include "game/workshop/SaveCarInfo.h"
#include "game/workshop/WaitTimeAni.h"

namespace dw {

void TopToolCollider::ResetShared() {
    isInstall = false;
    _StartInstall = false;
    topColliderDis = 0;
    digger_toolsPos = {};
}

bool TopToolCollider::Accepts(std::string_view partName) const { return PartNames::IsTool(partName); }

void TopToolCollider::Record(SaveCarInfo& car, const std::string& partName) const { car.carToolName = partName; }

void TopToolCollider::Advance(MenusChangeTools* belt) const {
    WaitTimeAni::isStartCoroutine = true;
    if (belt) belt->tools = PartKind::Eixt;
    DiggerDemoSelect::isChangeCenterOfMass = true;
}

}  // namespace dw
