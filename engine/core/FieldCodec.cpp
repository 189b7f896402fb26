/*
 * Turns JSON from content files into typed field values and reports what does not fit through
 * LoadContext, which puts the place in the file before the message. The detail helpers do the
 * shared work: naming JSON types, reading numbers, resolving references. The codecs' Read
 * functions build on them and return false when the whole value is refused; the curve and event
 * readers also drop single bad entries and still return true. An event call takes the longest
 * path: its target is resolved, its argument read, and the binding checked against the component
 * registry before it is kept.
 */
#include "engine/core/FieldCodecs.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace dw {

// Empty parts are left out: with only component "Rigidbody2D" and field "mass" set, this gives
// "<code>: Rigidbody2D.mass". A field without a component follows the file or object path
// directly.
std::string LoadContext::Where() const {
    std::string w = file.empty() ? std::string("<code>") : file;
    if (!objectPath.empty()) w += ": " + objectPath;
    if (!component.empty()) w += ": " + component + (field.empty() ? std::string() : "." + field);
    else if (!field.empty()) w += ": " + field;
    return w;
}

// Reporting does not stop the load. A Read can report here and still return true, so the errors
// count, not the return value, tells whether anything was reported.
void LoadContext::Error(const std::string& message) {
    ++errors;
    Log::Error(Where() + ": " + message);
}

namespace detail {

std::string TypeOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "true/false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "something else";
    }
}

bool ReadFloat(float& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    ctx.Error("expected a number, got " + TypeOf(j));
    return false;
}

// Writes only the parts that are given, so the caller's values in out act as defaults: with n = 3,
// [4, 5] sets the first two and leaves the third. The object form looks up one letter of names per
// slot, so names needs at least n characters. When a part is refused, those before it have already
// been written.
bool ReadVector(float* out, int n, const nlohmann::json& j, LoadContext& ctx, const char* names) {
    if (j.is_array()) {
        if (j.size() < 2 || int(j.size()) > n) {
            ctx.Error("expected a list of 2 to " + std::to_string(n) + " numbers");
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Error("expected numbers in the list, got " + TypeOf(j[i]));
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < n; ++i) {
            const std::string key(1, names[i]);
            if (!j.contains(key)) continue;
            if (!j[key].is_number()) {
                ctx.Error("expected a number for '" + key + "'");
                return false;
            }
            out[i] = j[key].get<float>();
        }
        return true;
    }
    ctx.Error("expected a list of numbers, got " + TypeOf(j));
    return false;
}

// Takes "#id", a bare "id", an integer or {"ref": ...}. Integers become text, so 12 and "#12" look
// up the same id. componentType is written only when an object form carries a text "component", so
// callers pass in an empty string and test it afterwards. A null return has already been reported.
GameObject* ResolveObjectRef(const nlohmann::json& j, LoadContext& ctx, std::string* componentType) {
    std::string id;
    if (j.is_string()) {
        id = j.get<std::string>();
        if (!id.empty() && id[0] == '#') id.erase(0, 1);
    } else if (j.is_object() && j.contains("ref")) {
        const auto& r = j["ref"];
        if (r.is_string()) id = r.get<std::string>();
        else if (r.is_number_integer()) id = std::to_string(r.get<int64_t>());
        if (!id.empty() && id[0] == '#') id.erase(0, 1);
        if (j.contains("component") && j["component"].is_string()) *componentType = j["component"].get<std::string>();
    } else if (j.is_number_integer()) {
        id = std::to_string(j.get<int64_t>());
    } else {
        ctx.Error("expected a reference (\"#id\" or {\"ref\": id}), got " + TypeOf(j));
        return nullptr;
    }
    // Calling an empty std::function throws, so a context without a resolver treats the id as
    // unknown.
    GameObject* o = ctx.resolve ? ctx.resolve(id) : nullptr;
    if (!o) ctx.Error("no object with id '" + id + "' in this file");
    return o;
}

// A given type name decides the lookup alone. Without one, the first live component that fits
// accepts is returned, so when two match, the order of components() decides.
Component* ComponentOf(GameObject* o, const std::string& typeName, bool (*fits)(const Component*)) {
    if (!typeName.empty()) return o->GetComponent(typeName);
    for (const auto& c : o->components())
        if (c->IsAlive() && fits(c.get())) return c.get();
    return nullptr;
}

Transform* TransformOf(GameObject* o) { return o->transform(); }

// An object missing from the map lies outside the copied hierarchy and is returned as it is, so a
// copy keeps pointing at the same outside object as its original.
Object* RemapObject(const Object* o, const CloneMap& map) {
    auto it = map.find(o);
    return it == map.end() ? const_cast<Object*>(o) : it->second;
}

std::shared_ptr<Asset> LoadAssetForField(const std::string& path, std::type_index kind, LoadContext& ctx) {
    auto a = Resources::LoadAs(path, kind);
    if (!a) ctx.Error("no resource of the field's kind at '" + path + "'");
    return a;
}

}  // namespace detail

// "#FFC928" gives 255, 201 and 40, each divided by 255: about 1, 0.788 and 0.157, with alpha set
// to 1. On failure out is untouched.
static bool ParseHexColor(const std::string& s, float out[4]) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h.erase(0, 1);
    if (h.size() != 6 && h.size() != 8) return false;
    // Checked before std::stoi, which throws on text without digits. The cast matters because
    // isxdigit is undefined for negative char values, which non-ASCII bytes can produce.
    for (char c : h)
        if (!isxdigit(static_cast<unsigned char>(c))) return false;
    for (size_t i = 0; i < h.size() / 2; ++i) out[i] = float(std::stoi(h.substr(i * 2, 2), nullptr, 16)) / 255.0f;
    if (h.size() == 6) out[3] = 1;
    return true;
}

bool FieldCodec<Color>::Read(Color& v, const nlohmann::json& j, LoadContext& ctx) {
    // Alpha starts at 1 rather than v.a, so a colour given without alpha is opaque. The other
    // three start from v, so {"g": 0.5} keeps the present red and blue.
    float f[4] = {v.r, v.g, v.b, 1};
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>(), f)) {
            ctx.Error("expected a colour like \"#FFC928\" or \"#FFC928FF\"");
            return false;
        }
    } else if (j.is_array()) {
        if (j.size() < 3 || j.size() > 4) {
            ctx.Error("expected [r, g, b] or [r, g, b, a]");
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Error("expected numbers in the colour");
                return false;
            }
            f[i] = j[i].get<float>();
        }
    } else if (j.is_object()) {
        const char* keys[4] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            if (j.contains(keys[i]) && j[keys[i]].is_number()) f[i] = j[keys[i]].get<float>();
    } else {
        ctx.Error("expected a colour, got " + detail::TypeOf(j));
        return false;
    }
    // Assigned only once the value is accepted, so a refused colour leaves v unchanged.
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldCodec<Color32>::Read(Color32& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected {\"r\", \"g\", \"b\", \"a\"} bytes, got " + detail::TypeOf(j));
        return false;
    }
    // Pointers into v let keys that are absent keep their present bytes, alpha included.
    uint8_t* parts[4] = {&v.r, &v.g, &v.b, &v.a};
    const char* keys[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        if (!j.contains(keys[i])) continue;
        const auto& x = j[keys[i]];
        // The range is tested on the wide integer before narrowing, so 256 is refused instead of
        // wrapping to 0.
        if (!x.is_number_integer() || x.get<int64_t>() < 0 || x.get<int64_t>() > 255) {
            ctx.Error(std::string("'") + keys[i] + "' must be an integer 0..255");
            return false;
        }
        *parts[i] = uint8_t(x.get<int>());
    }
    return true;
}

// The JSON shape picks the meaning: a number is a turn about z, an object with "w" holds
// quaternion parts, and other lists or objects are Euler angles with missing axes at 0. So {"z":
// 1} is an angle, while {"z": 1, "w": 0} is a quaternion.
bool FieldCodec<Quaternion>::Read(Quaternion& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number()) {
        v = Quaternion::Euler(0, 0, j.get<float>());
        return true;
    }
    if (j.is_object() && j.contains("w")) {
        float f[4] = {0, 0, 0, 1};
        const char* keys[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i)
            if (j.contains(keys[i]) && j[keys[i]].is_number()) f[i] = j[keys[i]].get<float>();
        // Parts written by hand need not have unit length: z = 1 and w = 1 become about 0.707
        // each.
        v = Quaternion(f[0], f[1], f[2], f[3]).Normalized();
        return true;
    }
    float e[3] = {0, 0, 0};
    if (!detail::ReadVector(e, 3, j, ctx, "xyz")) return false;
    v = Quaternion::Euler(e[0], e[1], e[2]);
    return true;
}

bool FieldCodec<AnimationCurve>::Read(AnimationCurve& v, const nlohmann::json& j, LoadContext& ctx) {
    // Points at j for the bare list form and at its "keys" entry for the object form, so one loop
    // serves both.
    const nlohmann::json* keys = &j;
    // Starting afresh drops earlier keys and interpolation, even if the read then fails.
    v = AnimationCurve();
    if (j.is_object()) {
        if (j.contains("interpolation") && j["interpolation"].is_string()) {
            const std::string s = j["interpolation"].get<std::string>();
            if (s == "Constant") v.interpolation = CurveInterpolation::Constant;
            else if (s == "Linear") v.interpolation = CurveInterpolation::Linear;
            else if (s == "Smooth") v.interpolation = CurveInterpolation::Smooth;
            else ctx.Error("interpolation must be Constant, Linear or Smooth");
        }
        if (!j.contains("keys")) {
            ctx.Error("a curve needs \"keys\"");
            return false;
        }
        keys = &j["keys"];
    }
    if (!keys->is_array()) {
        ctx.Error("expected a list of keys [time, value, inTangent?, outTangent?]");
        return false;
    }
    for (const auto& k : *keys) {
        if (!k.is_array() || k.size() < 2 || k.size() > 4) {
            ctx.Error("a key is [time, value] or [time, value, inTangent, outTangent]");
            continue;
        }
        Keyframe kf;
        float f[4] = {0, 0, 0, 0};
        bool ok = true;
        for (size_t i = 0; i < k.size(); ++i) {
            if (!k[i].is_number()) ok = false;
            else f[i] = k[i].get<float>();
        }
        if (!ok) {
            ctx.Error("curve keys must be numbers");
            continue;
        }
        kf.time = f[0];
        kf.value = f[1];
        kf.inTangent = f[2];
        // With three numbers the out tangent repeats the in tangent: [1, 2, 0.5] has 0.5 on both
        // sides. With two, both are 0.
        kf.outTangent = k.size() == 4 ? f[3] : f[2];
        // Compared with the last key kept, so times 0, 2, 1, 3 keep 0, 2 and 3. Equal times are
        // allowed, which permits a step.
        if (!v.keys.empty() && kf.time < v.keys.back().time) {
            ctx.Error("curve keys must be in time order");
            continue;
        }
        v.keys.push_back(kf);
    }
    return true;
}

// The way the value is written sets the argument's kind: 2 is an Int, 2.0 a Float, and true
// becomes Int 1. {"float": 2} asks for a Float explicitly.
bool FieldCodec<MethodArg>::Read(MethodArg& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) v = MethodArg::None();
    else if (j.is_string()) v = MethodArg::String(j.get<std::string>());
    else if (j.is_number_integer()) {
        int i = 0;
        if (!FieldCodec<int>::Read(i, j, ctx)) return false;
        v = MethodArg::Int(i);
    }
    else if (j.is_number_float()) v = MethodArg::Float(j.get<float>());
    else if (j.is_boolean()) v = MethodArg::Int(j.get<bool>() ? 1 : 0);
    else if (j.is_object() && j.contains("float") && j["float"].is_number()) v = MethodArg::Float(j["float"].get<float>());
    else if (j.is_object() && j.contains("ref")) {
        std::string ct;
        GameObject* o = detail::ResolveObjectRef(j, ctx, &ct);
        Object* target = o;
        if (o && !ct.empty()) target = o->GetComponent(ct);
        // target may be null here, after an unknown id or a component the object lacks. ArgFits
        // refuses a null object, so an event call with such an argument is dropped.
        v = MethodArg::Obj(target);
    } else {
        ctx.Error("an argument is a text, a number, {\"float\": n} or a reference");
        return false;
    }
    return true;
}

namespace {
const char* Describe(ComponentSchema::Param p) {
    switch (p) {
        case ComponentSchema::Param::None: return "no argument";
        case ComponentSchema::Param::String: return "a text";
        case ComponentSchema::Param::Float: return "a number";
        case ComponentSchema::Param::Int: return "an integer";
        case ComponentSchema::Param::Bool: return "true or false";
        case ComponentSchema::Param::Object: return "an object reference";
    }
    return "?";
}

bool ArgFits(const ComponentSchema::MethodInfo& m, const MethodArg& a, bool argGiven) {
    using P = ComponentSchema::Param;
    using K = MethodArg::Kind;
    switch (m.param) {
        // Tests whether an argument was written, not its kind, so an explicit null suits a method
        // without parameters.
        case P::None: return !argGiven;
        case P::String: return a.kind == K::String;
        case P::Float: return a.kind == K::Float || a.kind == K::Int;
        // A Float passes only if it equals its own value taken through int: 3.0 does, while 3.5
        // cannot match any integer.
        case P::Int: return a.kind == K::Int || (a.kind == K::Float && a.f == float(detail::SaturatingInt(a.f)));
        // Bools arrive as Int 1 or 0 from the argument codec, so Int is the kind to expect.
        case P::Bool: return a.kind == K::Int;
        // A kind without a fitsObject test accepts any object that is not null.
        case P::Object: return a.kind == K::Object && a.object && (!m.fitsObject || m.fitsObject(a.object));
    }
    return false;
}

// A binding names a kind the target carries, a method content may call on it and an argument it takes;
// anything else is reported now, with the file and object, rather than when the event fires.
bool CheckBinding(const PersistentCall& call, bool argGiven, LoadContext& ctx) {
    const ComponentSchema* kind = ComponentRegistry::Find(call.component);
    GameObject* target = call.target.get();
    const std::string where = "'" + call.component + "." + call.method + "' on '" + (target ? target->name : std::string()) + "'";
    // The checks go from the outside in: kind must be known before FindMethod is called on it, and
    // the method before its parameter can be compared.
    if (!kind) {
        ctx.Error("a call names '" + call.component + "', which is no component kind");
        return false;
    }
    if (target && !target->GetComponent(call.component)) {
        ctx.Error("the call's target '" + target->name + "' has no " + call.component);
        return false;
    }
    const ComponentSchema::MethodInfo* method = kind->FindMethod(call.method);
    if (!method) {
        ctx.Error("'" + call.component + "' has no method '" + call.method + "' that content can call");
        return false;
    }
    if (!ArgFits(*method, call.arg, argGiven)) {
        ctx.Error("the call " + where + " takes " + Describe(method->param) +
                  (argGiven ? std::string("; the argument given does not fit") : std::string("; none is given")));
        return false;
    }
    return true;
}
}  // namespace

// Replaces the persistent calls instead of adding to them, and null leaves none; run-time
// listeners are not touched. Each call is judged alone, so a bad one is reported and skipped while
// the others stay.
bool FieldCodec<EventList>::Read(EventList& v, const nlohmann::json& j, LoadContext& ctx) {
    v.persistent.clear();
    if (j.is_null()) return true;
    if (!j.is_array()) {
        ctx.Error("expected a list of calls {\"target\", \"component\", \"method\", \"arg\"}");
        return false;
    }
    for (const auto& cj : j) {
        if (!cj.is_object() || !cj.contains("target") || !cj.contains("method") || !cj["method"].is_string()) {
            ctx.Error("a call needs \"target\" and \"method\"");
            continue;
        }
        PersistentCall call;
        std::string ct;
        GameObject* o = detail::ResolveObjectRef(cj["target"], ctx, &ct);
        if (!o) continue;
        call.target.reset(o);
        call.method = cj["method"].get<std::string>();
        // A "component" beside the target wins over one written inside the target's reference,
        // which is only the fallback.
        if (cj.contains("component") && cj["component"].is_string()) call.component = cj["component"].get<std::string>();
        else call.component = ct;
        if (call.component.empty()) {
            ctx.Error("a call needs the \"component\" kind that has the method");
            continue;
        }
        const bool argGiven = cj.contains("arg") && !cj["arg"].is_null();
        if (cj.contains("arg") && !FieldCodec<MethodArg>::Read(call.arg, cj["arg"], ctx)) continue;
        if (!CheckBinding(call, argGiven, ctx)) continue;
        v.persistent.push_back(std::move(call));
    }
    return true;
}

// Points targets that were copied along at their copies. The cast relies on the map pairing each
// GameObject with a GameObject. The argument is remapped separately, even when the target is gone,
// because it can hold a reference of its own.
void FieldCodec<EventList>::Remap(EventList& v, const CloneMap& map) {
    for (auto& call : v.persistent) {
        if (GameObject* t = call.target.get()) call.target.reset(static_cast<GameObject*>(detail::RemapObject(t, map)));
        FieldCodec<MethodArg>::Remap(call.arg, map);
    }
}

}  // namespace dw
