// The component kinds of the workshop feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "game/driving/DiggerMove.h"
#include "game/workshop/BigArmCollider.h"
#include "game/workshop/CursorPosition.h"
#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/DiggerRandomInit.h"
#include "game/workshop/HintLoop.h"
#include "game/workshop/LeftWheelsCollider.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/MenusPartDragEvent.h"
#include "game/workshop/MenusStateController.h"
#include "game/workshop/MenusWheelsDragEvent.h"
#include "game/workshop/RightWheelsCollider.h"
#include "game/workshop/SmallArmCollider.h"
#include "game/workshop/SparkleBurst.h"
#include "game/workshop/TopToolCollider.h"
#include "game/workshop/WaitTimeAni.h"

namespace dw {

// Registration happens when this is called, not at static initialisation, so it has to run before
// these kinds can be looked up by name.
void RegisterWorkshopComponents() {
    // A new component kind of this feature needs its class in this list and its header above.
    // WheelsColliderBase stays out because slot() and sideWheel() are pure virtual, so it cannot
    // be created; its left and right sides are listed instead. Some kinds, such as
    // MenusBigArmDragEvent, have no header of their own name and come in through a shared one.
    DW_COMPONENTS(DiggerDemoSelect, LeftWheelsCollider, RightWheelsCollider, BigArmCollider, SmallArmCollider,
                  TopToolCollider, CursorPosition, MenusBodyDragEvent, MenusWheelsDragEvent, MenusBigArmDragEvent,
                  MenusSmallDragEvent, MenusTopDragEvent, MenusStateController, MenusChangeTools, WaitTimeAni,
                  DiggerRandomInit, HintLoop, SparkleBurst);
}

}  // namespace dw
