// The component kinds of the level feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/driving/DiggerMove.h"
#include "game/level/ApplyCustomShader.h"
#include "game/level/AutoSpringBridge.h"
#include "game/level/BigZiDragonAniEvent.h"
#include "game/level/BridgeRotateController.h"
#include "game/level/CloudMove.h"
#include "game/level/CrocodileEvent.h"
#include "game/level/DiplodocusEvent.h"
#include "game/level/DragonflyEvent.h"
#include "game/level/EnterLiftbridge.h"
#include "game/level/EnterMouseArea.h"
#include "game/level/EnterMoveBridge.h"
#include "game/level/GrassAniController.h"
#include "game/level/GravelBridgeEvent.h"
#include "game/level/GravelDropOutAni.h"
#include "game/level/JingDiggerEvent.h"
#include "game/level/JingDragonAnimatorController.h"
#include "game/level/LevelGround.h"
#include "game/level/LevelMusic.h"
#include "game/level/LiftBridgeEvent.h"
#include "game/level/MoveBridgeEvent.h"
#include "game/level/MyWdsCompoment.h"
#include "game/level/OpenLiftBridge.h"
#include "game/level/ParallaxLayer.h"
#include "game/level/ParticleDepth.h"
#include "game/level/PontoonEnterEvent.h"
#include "game/level/PontoonExitEvent.h"
#include "game/level/SafetyNet.h"
#include "game/level/SeesawCollision2DEvent.h"
#include "game/level/SeesawEvent.h"
#include "game/level/SpringBridgeEvent.h"
#include "game/level/SpriteAnimation.h"
#include "game/level/StarsEvent.h"
#include "game/level/SteposaurusEvent.h"
#include "game/level/TriceratopsEvent.h"
#include "game/level/TruckEvent.h"
#include "game/level/VioltSceneArriveFinishEvent.h"
#include "game/level/VioltStopPosition.h"
#include "game/level/Violt_SpringBridgeEvent.h"
#include "game/level/ZiDragonAnimation.h"

namespace dw {

void RegisterLevelComponents() {
    DW_COMPONENTS(LevelGround, ParallaxLayer, SafetyNet);
    // Props.
    DW_COMPONENTS(AutoSpringBridge, Violt_SpringBridgeEvent, SpringBridgeEvent, BridgeRotateController,
                  EnterMoveBridge, MoveBridgeEvent, LiftBridgeEvent, OpenLiftBridge, EnterLiftbridge,
                  GravelDropOutAni, GravelBridgeEvent, SeesawEvent, SeesawCollision2DEvent, PontoonEnterEvent,
                  PontoonExitEvent);
    // Creatures.
    DW_COMPONENTS(TriceratopsEvent, SteposaurusEvent, CrocodileEvent, DiplodocusEvent, JingDragonAnimatorController,
                  JingDiggerEvent, ZiDragonAnimation, BigZiDragonAniEvent, DragonflyEvent, EnterMouseArea);
    // Decorations.
    DW_COMPONENTS(GrassAniController, CloudMove, SpriteAnimation, StarsEvent, ParticleDepth, ApplyCustomShader,
                  MyWdsCompoment);
    // The level end.
    DW_COMPONENTS(VioltSceneArriveFinishEvent, VioltStopPosition, TruckEvent, LevelMusic);
}

}  // namespace dw
