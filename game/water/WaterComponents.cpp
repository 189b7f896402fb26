// The component kinds of the water feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/water/Buoyancy2D.h"
#include "game/water/FloatingObject.h"
#include "game/water/Water.h"
#include "game/water/WaterDetector.h"
#include "game/water/WaterParticleDepth.h"

namespace dw {

void RegisterWaterComponents() {
    DW_COMPONENTS(Water, WaterDetector, Buoyancy2D, FloatingObject, WaterParticleDepth);
}

}  // namespace dw
