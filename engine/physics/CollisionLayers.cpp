/*
 * Forwards layer names and collision rules to the one PhysicsWorld, which holds both; no state is
 * kept here. The matrix there records which pairs collide while this interface speaks of pairs
 * ignored, so the flag is inverted on reading and on writing.
 */
#include "engine/physics/CollisionLayers.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

using detail::PhysicsWorld;

int CollisionLayers::NameToLayer(std::string_view name) { return PhysicsWorld::Get().layers().Find(name); }

std::string CollisionLayers::LayerToName(int layer) { return PhysicsWorld::Get().layers().Name(layer); }

int CollisionLayers::GetMask(std::initializer_list<std::string_view> names) {
    // With Ground at 8 and Car at 9 the result is 256 | 512 = 768; a repeated name changes
    // nothing.
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) Log::Warning("CollisionLayers: no layer is named \"" + std::string(name) + "\" in settings.json");
        else mask |= 1 << layer;
    }
    return mask;
}

bool CollisionLayers::GetIgnoreCollision(int layerA, int layerB) {
    return !PhysicsWorld::Get().layers().Collide(layerA, layerB);
}

void CollisionLayers::IgnoreCollision(int layerA, int layerB, bool ignore) {
    // Both numbers are checked before the write, so one bad layer leaves the pair untouched.
    for (int layer : {layerA, layerB})
        if (layer < 0 || layer >= kCount) {
            Log::Warning("CollisionLayers: layer " + std::to_string(layer) +
                         " is outside 0 to 15 and collides as Default; IgnoreCollision left the matrix as it was");
            return;
        }
    PhysicsWorld::Get().layers().SetCollide(layerA, layerB, !ignore);
}

void CollisionLayers::Configure(const nlohmann::json& physics, const std::string& file) {
    PhysicsWorld::Get().ConfigureLayers(physics, file);
}

}  // namespace dw
