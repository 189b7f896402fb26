/*
 * Takes small-arm names, records the mounted one in the car, then allows dragging again and points
 * the belt at the tool menu. Without a belt, dragging is still released.
 */
#include "game/workshop/SmallArmCollider.h"

#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartNames.h"
#include "game/workshop/SaveCarInfo.h"

namespace dw {

bool SmallArmCollider::Accepts(std::string_view partName) const { return PartNames::IsSmallArm(partName); }

void SmallArmCollider::Record(SaveCarInfo& car, const std::string& partName) const { car.carSmallArmName = partName; }

void SmallArmCollider::Advance(MenusChangeTools* belt) const {
    Workshop().IsDraging = false;
    if (belt) belt->tools = PartKind::TopTool;
}

}  // namespace dw
