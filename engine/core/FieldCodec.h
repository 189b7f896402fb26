#pragma once
// How one field of a component is read from a content file and copied by
// Instantiate: FieldCodec<T>, with the loader's context for error lines. This
// header declares them, with JSON only forward-declared, for modules that add
// a codec of their own:
//
//     template <> struct FieldCodec<Ease> {
//         static bool Read(Ease& v, const nlohmann::json& j, LoadContext& ctx);  // defined in Easing.cpp
//         static void Remap(Ease&, const CloneMap&) {}
//     };
//
// The codecs of every field type content may use (FieldCodecs.h) are read only
// where kinds are registered and content is loaded.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace dw {

class Asset;
class GameObject;
class Component;
class Transform;

// Where the loader is, for error lines: "title.json: Truck/轮_R: CircleCollider2D.radius: expected a number".
struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
    int errors = 0;
    // Resolves a reference written in the file ("#id" or {"ref": "id"}); nullptr when unknown.
    std::function<GameObject*(const std::string& id)> resolve;

    void Error(const std::string& message);
    std::string Where() const;
};

// Originals to copies, filled by Instantiate so references inside a copy point into the copy.
using CloneMap = std::unordered_map<const Object*, Object*>;

template <class T, class = void> struct FieldCodec;

namespace detail {
GameObject* ResolveObjectRef(const nlohmann::json& j, LoadContext& ctx, std::string* componentType);
Component* ComponentOf(GameObject* o, const std::string& typeName, bool (*fits)(const Component*));
Transform* TransformOf(GameObject* o);
Object* RemapObject(const Object* o, const CloneMap& map);
std::shared_ptr<Asset> LoadAssetForField(const std::string& path, std::type_index kind, LoadContext& ctx);
bool ReadFloat(float& out, const nlohmann::json& j, LoadContext& ctx);
bool ReadVector(float* out, int n, const nlohmann::json& j, LoadContext& ctx, const char* names);
std::string TypeOf(const nlohmann::json& j);
}  // namespace detail

}  // namespace dw
