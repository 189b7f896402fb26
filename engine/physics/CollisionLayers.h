#pragma once
// Which object layers collide. Layers are the GameObject's `layer` number;
// settings.json names them and lists the pairs kept apart:
//
//     "physics": {
//       "layers": {"Default": 0, "Ground": 8, "Car": 9, "Wheel": 10, ...},
//       "ignoreLayerCollisions": [["Car", "Wheel"], ["UI", "*"], ...]
//     }
//
// Every pair not listed collides, so objects left on Default meet everything
// (but what a listed pair keeps apart). Triggers obey the same matrix: a trigger
// reports only the layers it would collide with. Layers 0 to 15 take part
// (Box2D has 16 collision categories); an object on any other layer number
// collides as Default does. A change of an object's layer, or of the matrix,
// reaches its colliders at the next physics step (or Physics2D::SyncTransforms):
// pairs that stop colliding get their exit calls then. Queries (Physics2D)
// filter by their own layer mask, not by this matrix.
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace dw {

class CollisionLayers {
public:
    static constexpr int kCount = 16;  // layers 0..15

    // The layer number for a name from settings.json, or -1 (no log line) when none has it.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string LayerToName(int layer);
    // A layer mask for the queries with the bits of the named layers; an unknown
    // name adds nothing and logs one warning naming it.
    static int GetMask(std::initializer_list<std::string_view> names);

    static bool GetIgnoreCollision(int layerA, int layerB);
    // Keeps two layers apart (or lets them meet again) from the next step on, also
    // for colliders already touching. A layer outside 0..15 is refused with a warning.
    static void IgnoreCollision(int layerA, int layerB, bool ignore = true);

    // Replaces names and matrix with a settings "physics" object (the engine does
    // this with settings.json when physics is first used after start). Problems are
    // logged naming `file`, and the rest applies.
    static void Configure(const nlohmann::json& physics, const std::string& file);
};

}  // namespace dw
