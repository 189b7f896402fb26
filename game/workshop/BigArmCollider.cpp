/*
 * Gives ArmSlotBase its big-arm answers: which part names fit, where the name is recorded, and the
 * small arm as the conveyor's next kind.
 */
#include "game/workshop/BigArmCollider.h"

#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartNames.h"
#include "game/workshop/SaveCarInfo.h"

namespace dw {

bool BigArmCollider::Accepts(std::string_view partName) const { return PartNames::IsBigArm(partName); }

void BigArmCollider::Record(SaveCarInfo& car, const std::string& partName) const { car.carBigArmName = partName; }

void BigArmCollider::Advance(MenusChangeTools* belt) const {
    if (belt) belt->tools = PartKind::SmallArm;
}

}  // namespace dw
