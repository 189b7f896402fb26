// The component kinds of the common feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/ComponentRegistry.h"
#include "game/common/VisibleEvent.h"
#include "game/common/Collider2DEvent.h"

namespace dw {

void RegisterCommonComponents() {
    DW_COMPONENTS(VisibleEvent, Collider2DEvent);
}

}  // namespace dw
