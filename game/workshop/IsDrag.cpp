#include "game/workshop/IsDrag.h"

#include "engine/core/EngineHooks.h"

namespace dw {

void IsDrag::Reset() {
    IsDraging = false;
    index = 0;
}

static const HookRegistrar kResetDragLock(EnginePhase::Reset, 0, "workshop drag lock", &IsDrag::Reset);

}  // namespace dw
