// The component kinds of the level feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "game/level/AutoSpringBridge.h"
#include "game/level/BridgeRotateController.h"
#include "game/level/EnterLiftbridge.h"
#include "game/level/EnterMoveBridge.h"
#include "game/level/GravelBridgeEvent.h"
#include "game/level/GravelDropOutAni.h"
#include "game/level/LevelGround.h"
#include "game/level/LiftBridgeEvent.h"
#include "game/level/MoveBridgeEvent.h"
#include "game/level/OpenLiftBridge.h"
#include "game/level/ParallaxLayer.h"
#include "game/level/PontoonEnterEvent.h"
#include "game/level/PontoonExitEvent.h"
#include "game/level/SafetyNet.h"
#include "game/level/SeesawCollision2DEvent.h"
#include "game/level/SeesawEvent.h"
#include "game/level/SpringBridgeEvent.h"
#include "game/level/Violt_SpringBridgeEvent.h"

namespace dw {

// A new component kind of this feature needs both its header among the includes and its class name
// in one of the lists below. Some headers only forward-declare the types of their fields, as
// LevelGround.h does with Texture; the engine headers included at the top supply the full types.
void RegisterLevelComponents() {
    // The ground, its backdrop layers and the net stand apart from the props only for reading;
    // both lists go through the same macro.
    DW_COMPONENTS(LevelGround, ParallaxLayer, SafetyNet);
    // Props
    DW_COMPONENTS(AutoSpringBridge, Violt_SpringBridgeEvent, SpringBridgeEvent, BridgeRotateController,
                  EnterMoveBridge, MoveBridgeEvent, LiftBridgeEvent, OpenLiftBridge, EnterLiftbridge,
                  GravelDropOutAni, GravelBridgeEvent, SeesawEvent, SeesawCollision2DEvent, PontoonEnterEvent,
                  PontoonExitEvent);
}

}  // namespace dw
