#pragma once
// Reads scene and template files into objects, and copies hierarchies for
// Instantiate. Anything it cannot read is reported with the file, object path,
// component and field, then skipped; no malformed file crashes it.
//
// An object in a file:
//   { "id": "truck", "name": "Truck", "tag": "Player", "layer": 0, "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": 15, "scale": [1, 1, 1] },
//     "components": [ { "type": "SpriteRenderer", "sprite": "Textures/title/truck_body" } ],
//     "children": [ ... ] }
// A placed template: { "template": "Prefabs/Wheel", "name": ..., "transform": ...,
//   "components": [ fields merged into the template's component of that type ],
//   "overrides": { "child/path": { "active": false, "components": [...] } }, "children": [...] }
// References: "#id" or { "ref": "id", "component": "Rigidbody2D" }.
// A key that starts with "//" (in an object, a transform, a component or an
// override) is a comment: { "//": "why the mass is 4", "mass": 4 }.
// A component with a field named "type" writes its kind as "$type" instead.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace dw {

class GameObject;
class Scene;
class Transform;

class ContentLoader {
public:
    // Builds the objects of `objects` (a JSON array) as template objects (no
    // lifecycle yet). Returns the roots; errors go to the log through ctx.
    static std::vector<GameObject*> BuildObjects(const nlohmann::json& objects, LoadContext& ctx);

    // Makes template-built objects live: puts them under `parent` or at the
    // root of `scene`, then runs Awake / OnEnable root first.
    static void Materialize(const std::vector<GameObject*>& roots, Scene* scene, Transform* parent);

    // A copy of a hierarchy as template objects, with references remapped.
    static GameObject* CloneAsTemplate(const GameObject* original, CloneMap& map);

    static GameObject* InstantiateCopy(const GameObject* original, Transform* parent, bool worldPositionStays);
    static GameObject* InstantiateAt(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent);

    // Values in content files nest at most this deep (objects in objects, lists in lists).
    static constexpr int kMaxValueDepth = 64;

    // Parses a whole file's text; on any error (syntax, a number beyond double range, nesting
    // deeper than kMaxValueDepth) logs one line naming the file and returns null JSON.
    static nlohmann::json ParseText(const std::string& text, const std::string& file);
    // Where a bracket first nests deeper than `limit`, found without parsing.
    static std::optional<size_t> FirstTooDeep(std::string_view text, int limit);
    // A value as an error message may quote it: at most `limit` characters.
    static std::string Quote(const nlohmann::json& value, size_t limit = 80);
};

}  // namespace dw
