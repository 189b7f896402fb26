/*
 * Takes tool names and records the mounted one; advancing then ends the build. The
 * isStartCoroutine flag is what WaitTimeAni::Update waits for, and it is set even when there is no
 * belt.
 */
#include "game/workshop/TopToolCollider.h"

#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartNames.h"
#include "game/workshop/SaveCarInfo.h"

namespace dw {

bool TopToolCollider::Accepts(std::string_view partName) const { return PartNames::IsTool(partName); }

void TopToolCollider::Record(SaveCarInfo& car, const std::string& partName) const { car.carToolName = partName; }

void TopToolCollider::Advance(MenusChangeTools* belt) const {
    Workshop().isStartCoroutine = true;
    if (belt) belt->tools = PartKind::Eixt;
    Workshop().isChangeCenterOfMass = true;
}

}  // namespace dw
