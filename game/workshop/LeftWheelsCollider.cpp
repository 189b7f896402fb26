#include "game/workshop/LeftWheelsCollider.h"

#include "engine/core/EngineHooks.h"
#include "engine/physics/CircleCollider2D.h"

namespace dw {

DW_REGISTER_COMPONENT(LeftWheelsCollider)

static const HookRegistrar kResetLeftWheelSlot(EnginePhase::Reset, 0, "workshop left wheel slot", &LeftWheelsCollider::ResetShared);

void LeftWheelsCollider::ResetShared() {
    isInstall = false;
    _StartInstall = false;
    Left_Trigger.reset();
    LeftwheelColliderDis = 0;
}

}  // namespace dw
