/*
 * Turns one JSON value into one typed field, and after a clone points the references held in that
 * field at the copies. Read reports a bad value through ctx.Error and returns false, which for
 * bool, int, text and enums leaves the field as it was, so its default stands. Remap does nothing
 * in codecs whose values hold no scene reference. Lists and arrays hand their elements to the
 * codec of the element type, so nested containers work by recursion. They share ctx.field with it,
 * extending the name by an index for error messages and restoring it afterwards.
 */
#pragma once
// The codec of every field type content may use: bool, int, float, string,
// enums (by name or number), vectors, colours, rotations, rectangles,
// references to objects / transforms / components, assets, lists and arrays
// of these, animation curves and persistent event bindings. Read where kinds
// are registered (ComponentRegistry.h) and content is loaded, not by component
// headers: it brings in all of JSON.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"

namespace dw {

class GameObject;
class Component;
class Transform;

// Integers count too: 0 reads as false and any other integer as true. A float such as 1.0 is
// refused.
template <> struct FieldCodec<bool> {
    static bool Read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_boolean()) { v = j.get<bool>(); return true; }
        if (j.is_number_integer()) { v = j.get<int64_t>() != 0; return true; }
        ctx.Error("expected true or false, got " + detail::TypeOf(j));
        return false;
    }
    static void Remap(bool&, const CloneMap&) {}
};

// Accepts a float that holds a whole number, so 3.0 reads as 3, while 2.5 is refused as a fraction
// and 3e9 as out of range. The field is assigned only after the checks pass.
template <> struct FieldCodec<int> {
    static bool Read(int& v, const nlohmann::json& j, LoadContext& ctx) {
        // This test must come before is_number_integer, which is also true for unsigned values and
        // would send them down the signed branch.
        if (j.is_number_unsigned()) {
            // Read as unsigned: a huge value would wrap round into range as a signed one.
            const uint64_t x = j.get<uint64_t>();
            if (x > uint64_t(INT32_MAX)) { ctx.Error("integer out of range"); return false; }
            v = int(x);
            return true;
        }
        if (j.is_number_integer()) {
            const int64_t x = j.get<int64_t>();
            if (x < INT32_MIN || x > INT32_MAX) { ctx.Error("integer out of range"); return false; }
            v = int(x);
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // The range first: converting a double outside int's range is undefined behaviour.
            if (d >= INT32_MIN && d <= INT32_MAX && d == double(int(d))) { v = int(d); return true; }
            ctx.Error("expected an integer, got " + (d >= INT32_MIN && d <= INT32_MAX ? std::string("a fraction") : std::string("a number out of range")));
            return false;
        }
        ctx.Error("expected an integer, got " + detail::TypeOf(j));
        return false;
    }
    static void Remap(int&, const CloneMap&) {}
};

template <> struct FieldCodec<float> {
    static bool Read(float& v, const nlohmann::json& j, LoadContext& ctx) { return detail::ReadFloat(v, j, ctx); }
    static void Remap(float&, const CloneMap&) {}
};

// Null empties the text and counts as success. Numbers and booleans are refused, not converted to
// text.
template <> struct FieldCodec<std::string> {
    static bool Read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_string()) { v = j.get<std::string>(); return true; }
        if (j.is_null()) { v.clear(); return true; }
        ctx.Error("expected a text, got " + detail::TypeOf(j));
        return false;
    }
    static void Remap(std::string&, const CloneMap&) {}
};

// Works for an enum that has an EnumTraits specialisation, whose pairs() gives the names and
// numbers accepted here. A plain enum takes only listed numbers, and one whose traits define
// kFlags also takes combinations.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(E& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            // A number names a listed value (or, for a set of flags, a combination of them).
            const int64_t n = j.get<int64_t>();
            // Collects the bits of all listed values for the flags test below, while the same pass
            // looks for an exact match.
            int64_t all = 0;
            bool listed = false;
            for (const auto& [name, value] : EnumTraits<E>::pairs()) {
                all |= value;
                listed = listed || value == n;
            }
            // With listed values 1, 2 and 4, all is 7: 5 passes because 5 & ~7 is 0, while 8 is
            // refused because bit 8 remains. 0 passes as the empty set even when it is not listed.
            // Negative numbers pass only by an exact match.
            if constexpr (requires { EnumTraits<E>::kFlags; })
                listed = listed || (n >= 0 && (n & ~all) == 0);
            if (!listed) {
                ctx.Error(std::to_string(n) + " is not one of the values; kept the default");
                return false;
            }
            v = E(int(n));
            return true;
        }
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // Names match exactly, including case, and one name is taken at a time: a text that
            // joins several flags is an unknown value.
            for (const auto& [name, value] : EnumTraits<E>::pairs())
                if (name == s) { v = E(value); return true; }
            ctx.Error("unknown value \"" + s + "\"");
            return false;
        }
        ctx.Error("expected a name or a number, got " + detail::TypeOf(j));
        return false;
    }
    static void Remap(E&, const CloneMap&) {}
};

// Reads into a local array and assigns only on success, so a failed read cannot leave the vector
// half changed.
template <> struct FieldCodec<Vector2> {
    static bool Read(Vector2& v, const nlohmann::json& j, LoadContext& ctx) {
        float f[2] = {v.x, v.y};
        if (!detail::ReadVector(f, 2, j, ctx, "xy")) return false;
        v = {f[0], f[1]};
        return true;
    }
    static void Remap(Vector2&, const CloneMap&) {}
};

template <> struct FieldCodec<Vector3> {
    static bool Read(Vector3& v, const nlohmann::json& j, LoadContext& ctx) {
        float f[3] = {v.x, v.y, 0};
        if (!detail::ReadVector(f, 3, j, ctx, "xyz")) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static void Remap(Vector3&, const CloneMap&) {}
};

template <> struct FieldCodec<Color> {
    static bool Read(Color& v, const nlohmann::json& j, LoadContext& ctx);
    static void Remap(Color&, const CloneMap&) {}
};

template <> struct FieldCodec<Color32> {
    static bool Read(Color32& v, const nlohmann::json& j, LoadContext& ctx);
    static void Remap(Color32&, const CloneMap&) {}
};

template <> struct FieldCodec<Quaternion> {
    static bool Read(Quaternion& v, const nlohmann::json& j, LoadContext& ctx);
    static void Remap(Quaternion&, const CloneMap&) {}
};

template <> struct FieldCodec<Rect> {
    static bool Read(Rect& v, const nlohmann::json& j, LoadContext& ctx) {
        // Starts from zeros, not from the field's current values as Vector2 does. The field itself
        // is still replaced only when the read succeeds.
        float f[4] = {0, 0, 0, 0};
        if (!detail::ReadVector(f, 4, j, ctx, "xywh")) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static void Remap(Rect&, const CloneMap&) {}
};

template <> struct FieldCodec<AnimationCurve> {
    static bool Read(AnimationCurve& v, const nlohmann::json& j, LoadContext& ctx);
    static void Remap(AnimationCurve&, const CloneMap&) {}
};

template <> struct FieldCodec<MethodArg> {
    static bool Read(MethodArg& v, const nlohmann::json& j, LoadContext& ctx);
    // Of the argument's contents only the object reference depends on which copy it belongs to;
    // the rest is left alone.
    static void Remap(MethodArg& v, const CloneMap& map) {
        if (v.object) v.object = detail::RemapObject(v.object, map);
    }
};

template <> struct FieldCodec<EventList> {
    static bool Read(EventList& v, const nlohmann::json& j, LoadContext& ctx);
    static void Remap(EventList& v, const CloneMap& map);
};

// References to scene objects, transforms and components.
template <class T> struct FieldCodec<Ref<T>> {
    // Null clears the reference and succeeds. When no object can be resolved, the result is false
    // and the reference keeps its old value.
    static bool Read(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) { v.reset(); return true; }
        std::string componentType;
        GameObject* o = detail::ResolveObjectRef(j, ctx, &componentType);
        if (!o) return false;
        // The kind of T is chosen at compile time. An object is stored directly and a Transform is
        // taken from the object, while other kinds need a search among its components.
        if constexpr (std::is_same_v<T, GameObject>) {
            v.reset(o);
        } else if constexpr (std::is_same_v<T, Transform>) {
            v.reset(detail::TransformOf(o));
        } else {
            // The predicate lets the search, which knows only Component, test for T or a kind
            // derived from it. The cast is repeated on the result to get a T pointer, and a
            // mismatch is reported before the reference is touched.
            Component* c = detail::ComponentOf(o, componentType, [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; });
            T* t = c ? dynamic_cast<T*>(c) : nullptr;
            if (!t) {
                ctx.Error("the referenced object has no component of the field's kind");
                return false;
            }
            v.reset(t);
        }
        return true;
    }
    // An empty reference is skipped. The static_cast does no check at run time, so the map must
    // pair an object with a copy of the same kind.
    static void Remap(Ref<T>& v, const CloneMap& map) {
        if (T* t = v.get()) v.reset(static_cast<T*>(detail::RemapObject(t, map)));
    }
};

// Assets by resource path ("Textures/title/truck_body", "Prefabs/车1").
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    // Null and the empty text both mean no asset and succeed. Otherwise the field takes whatever
    // the load gives, so unlike the scalar codecs a failed load or an asset of the wrong kind
    // leaves it null, not at its default.
    static bool Read(std::shared_ptr<A>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) { v.reset(); return true; }
        if (!j.is_string()) { ctx.Error("expected a resource path, got " + detail::TypeOf(j)); return false; }
        auto asset = detail::LoadAssetForField(j.get<std::string>(), typeid(A), ctx);
        v = std::dynamic_pointer_cast<A>(asset);
        if (asset && !v) ctx.Error("the resource at '" + j.get<std::string>() + "' is not of the field's kind");
        return v != nullptr;
    }
    // Assets are not part of the cloned hierarchy: original and copy go on sharing the same one.
    static void Remap(std::shared_ptr<A>&, const CloneMap&) {}
};

template <class X> struct FieldCodec<std::vector<X>> {
    // Replaces the whole list, so defaults already in it are dropped once the value proves to be
    // an array. The result is true even when elements fail; their errors are reported one by one.
    static bool Read(std::vector<X>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) { v.clear(); return true; }
        if (!j.is_array()) { ctx.Error("expected a list, got " + detail::TypeOf(j)); return false; }
        // Kept so that each index is added to the plain name: a field "items" gives "items[0]",
        // then "items[1]", and a nested list gives "items[1][0]".
        const std::string field = ctx.field;
        v.clear();
        v.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            X x{};
            FieldCodec<X>::Read(x, j[i], ctx);  // a bad element stays default, the list keeps its length
            v.push_back(std::move(x));
        }
        ctx.field = field;
        return true;
    }
    static void Remap(std::vector<X>& v, const CloneMap& map) {
        for (auto& x : v) FieldCodec<X>::Remap(x, map);
    }
};

template <class X, size_t N> struct FieldCodec<std::array<X, N>> {
    // Writes into the existing elements, so a list shorter than N leaves the tail at its defaults.
    // With N = 3, two entries leave v[2] alone, and five give one error and fill all three. Null
    // is refused here, whereas a vector takes it as empty.
    static bool Read(std::array<X, N>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) { ctx.Error("expected a list, got " + detail::TypeOf(j)); return false; }
        if (j.size() > N) ctx.Error("expected at most " + std::to_string(N) + " entries; the rest are skipped");
        const std::string field = ctx.field;
        for (size_t i = 0; i < j.size() && i < N; ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<X>::Read(v[i], j[i], ctx);
        }
        ctx.field = field;
        return true;
    }
    // Visits all N elements, including those the content did not set, since defaults may hold
    // references as well.
    static void Remap(std::array<X, N>& v, const CloneMap& map) {
        for (auto& x : v) FieldCodec<X>::Remap(x, map);
    }
};

}  // namespace dw
