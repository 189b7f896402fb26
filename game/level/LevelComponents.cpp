// The component kinds of the level feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "game/level/LevelGround.h"
#include "game/level/ParallaxLayer.h"
#include "game/level/SafetyNet.h"

namespace dw {

void RegisterLevelComponents() {
    DW_COMPONENTS(LevelGround, ParallaxLayer, SafetyNet);
}

}  // namespace dw
