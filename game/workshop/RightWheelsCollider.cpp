#include "game/workshop/RightWheelsCollider.h"

#include "engine/core/EngineHooks.h"
#include "engine/physics/CircleCollider2D.h"

namespace dw {

DW_REGISTER_COMPONENT(RightWheelsCollider)

static const HookRegistrar kResetRightWheelSlot(EnginePhase::Reset, 0, "workshop right wheel slot", &RightWheelsCollider::ResetShared);

void RightWheelsCollider::ResetShared() {
    isInstall = false;
    _StartInstall = false;
    Right_Trigger.reset();
    RightwheelColliderDis = 0;
}

}  // namespace dw
