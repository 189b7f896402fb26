/*
 * Regenerates the water data in a copy of a content document and reports what it could not build.
 * BuildWaters starts Walk at the top objects; Walk goes down through the children until it meets
 * an object with a Water component, and Rebuild turns that object's box and settings into nodes,
 * mesh and strips. Problems are gathered under the object's path and do not stop the walk. Rebuild
 * checks its input before it writes, so a refused object stays as it was and is not counted.
 */
#include "tools/buildwater/WaterBuilder.h"

#include <cmath>
#include <functional>

#include "game/water/WaterNodes.h"

namespace dw::tools {
namespace {

// Five decimals: exact enough for positions, and the files stay readable.
double Rounded(float v) {
    // Widened to double before rounding to keep the JSON numbers short: 0.1f is 0.10000000149 as a
    // double, scales and rounds to 10000, and is written as 0.1.
    const double r = std::round(double(v) * 1e5) / 1e5;
    return r == 0 ? 0.0 : r;  // no "-0"
}

nlohmann::ordered_json Floats(const std::vector<float>& v) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (float f : v) a.push_back(Rounded(f));
    return a;
}

nlohmann::ordered_json Vec3(const Vector3& v) { return nlohmann::ordered_json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)}); }
nlohmann::ordered_json Vec2(const Vector2& v) { return nlohmann::ordered_json::array({Rounded(v.x), Rounded(v.y)}); }

// Finds the first component of that type, or null. The pointer leads into the object's own
// components array, so adding a component there can leave it dangling.
nlohmann::ordered_json* ComponentOf(nlohmann::ordered_json& object, const std::string& type) {
    if (!object.contains("components") || !object["components"].is_array()) return nullptr;
    for (auto& c : object["components"])
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

// A missing key is fine and yields the fallback; a key that is present but malformed is an error,
// and `out` is then left alone.
bool ReadVector2(const nlohmann::ordered_json& c, const char* key, Vector2 fallback, Vector2& out, std::string& why) {
    if (!c.contains(key)) {
        out = fallback;
        return true;
    }
    const auto& v = c[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        why = std::string("BoxCollider2D.") + key + " must be [x, y]";
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// Settings of WaterNodes that the build reads, with their defaults when the file leaves them out.
bool ReadSettings(const nlohmann::ordered_json& w, WaterNodes& n, std::string& why) {
    // Leaves `into` at its default when the key is missing, so a false result means a wrong type,
    // with `why` naming the key.
    auto number = [&](const char* key, float& into) {
        if (!w.contains(key)) return true;
        if (!w[key].is_number()) {
            why = std::string("Water.") + key + " must be a number";
            return false;
        }
        into = w[key].get<float>();
        return true;
    };
    // The one setting that must be present. The type test comes first because get<int>() throws on
    // a string, for example.
    if (!w.contains("m_EdgeCount") || !w["m_EdgeCount"].is_number_integer() || w["m_EdgeCount"].get<int>() < 1 ||
        w["m_EdgeCount"].get<int>() > 10000) {
        why = "Water.m_EdgeCount must be a whole number from 1 to 10000";
        return false;
    }
    n.m_EdgeCount = w["m_EdgeCount"].get<int>();
    if (w.contains("m_Shape")) {
        const auto& s = w["m_Shape"];
        if (s == "Rectangle" || s == 0) n.m_Shape = WaterShape::Rectangle;
        else if (s == "Ellipse" || s == 1) n.m_Shape = WaterShape::Ellipse;
        else {
            why = "Water.m_Shape must be \"Rectangle\" or \"Ellipse\"";
            return false;
        }
    }
    // Goes through a float because the helper above writes floats; the cast below drops any
    // fraction, so 3.7 becomes 3.
    float idleNum = float(n.m_IdleWaveNum);
    if (!number("m_Tension", n.m_Tension) || !number("m_Damping", n.m_Damping) || !number("m_Spread", n.m_Spread) ||
        !number("m_IdleWaveForce", n.m_IdleWaveForce) || !number("m_IdleWavesSpeed", n.m_IdleWavesSpeed) ||
        !number("m_IdleWaveNum", idleNum))
        return false;
    n.m_IdleWaveNum = int(idleNum);
    return true;
}

void Rebuild(nlohmann::ordered_json& object, const std::string& path, float step, WaterBuildResult& out) {
    nlohmann::ordered_json* water = ComponentOf(object, "Water");
    if (!water) return;
    auto problem = [&](const std::string& why) { out.problems.push_back(path + ": " + why); };
    nlohmann::ordered_json* box = ComponentOf(object, "BoxCollider2D");
    if (!box) return problem("a Water needs a BoxCollider2D on the same object");
    Vector2 offset, size;
    std::string why;
    if (!ReadVector2(*box, "offset", {0, 0}, offset, why) || !ReadVector2(*box, "size", {1, 1}, size, why)) return problem(why);
    if (!(size.x > 0) || !(size.y > 0)) return problem("BoxCollider2D.size must be positive");
    WaterNodes nodes;
    if (!ReadSettings(*water, nodes, why)) return problem(why);

    nodes.Build(offset, size, step);
    (*water)["m_NodeXs"] = Floats(nodes.m_NodeXs);
    (*water)["m_NodeYs"] = Floats(nodes.m_NodeYs);
    (*water)["m_Velocities"] = Floats(nodes.m_Velocities);
    (*water)["m_Accelerations"] = Floats(nodes.m_Accelerations);
    (*water)["m_Bottoms"] = Floats(nodes.m_Bottoms);
    // One array serves both m_Vectors and the MeshFilter's vertices, so the two stay identical.
    nlohmann::ordered_json vectors = nlohmann::ordered_json::array();
    for (const Vector3& v : nodes.m_Vectors) vectors.push_back(Vec3(v));
    (*water)["m_Vectors"] = vectors;
    (*water)["m_Top"] = Rounded(nodes.m_Top);

    nlohmann::ordered_json* filter = ComponentOf(object, "MeshFilter");
    if (!filter) {
        // push_back may move the array's elements, so `water` and `box` must not be used after
        // this, and the new component is looked up afresh.
        object["components"].push_back({{"type", "MeshFilter"}});
        filter = ComponentOf(object, "MeshFilter");
    }
    (*filter)["vertices"] = vectors;
    nlohmann::ordered_json uvs = nlohmann::ordered_json::array();
    for (const Vector2& uv : nodes.MeshUVs()) uvs.push_back(Vec2(uv));
    (*filter)["uvs"] = uvs;
    (*filter)["triangles"] = nodes.MeshTriangles();

    const int layer = object.contains("layer") && object["layer"].is_number_integer() ? object["layer"].get<int>() : 0;
    nlohmann::ordered_json strips = nlohmann::ordered_json::array();
    for (const WaterStrip& s : nodes.Strips()) {
        nlohmann::ordered_json strip = {{"name", "Trigger"},
                                {"layer", layer},
                                {"transform", {{"position", Vec3(s.localPosition)}, {"scale", Vec3(s.localScale)}}},
                                {"components", nlohmann::ordered_json::array({{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                                                      {{"type", "WaterDetector"}}})}};
        strips.push_back(strip);
    }
    // Replaces whatever children the water had: running the build again does not pile up strips,
    // but anything else placed under a water is lost.
    object["children"] = strips;
    ++out.waters;
}

// `parent` is the path so far, empty at the top: a nameless child of "Lake" is reported as
// "Lake/?". Entries that are not objects are passed over without a problem.
void Walk(nlohmann::ordered_json& object, const std::string& parent, float step, WaterBuildResult& out) {
    if (!object.is_object()) return;
    const std::string name = object.value("name", std::string("?"));
    const std::string path = parent.empty() ? name : parent + "/" + name;
    if (ComponentOf(object, "Water")) {
        // Its children are its strips: nothing else to look into.
        Rebuild(object, path, step, out);
        return;
    }
    if (object.contains("children") && object["children"].is_array())
        for (auto& c : object["children"]) Walk(c, path, step, out);
}

}  // namespace

// The "objects" array is tried first, so in a document that has both, "object" is not walked.
WaterBuildResult BuildWaters(const nlohmann::ordered_json& document, float stepSeconds) {
    WaterBuildResult out;
    out.document = document;
    if (out.document.is_object() && out.document.contains("objects") && out.document["objects"].is_array()) {
        for (auto& o : out.document["objects"]) Walk(o, "", stepSeconds, out);
    } else if (out.document.is_object() && out.document.contains("object")) {
        Walk(out.document["object"], "", stepSeconds, out);
    } else {
        out.problems.push_back("not a scene (\"objects\") or a template (\"object\")");
    }
    return out;
}

// The buildwater command compares this text with the file byte for byte, so a change of layout
// here makes --check fail even where the water is up to date.
std::string ContentText(const nlohmann::ordered_json& document) { return document.dump(1, ' ', false) + "\n"; }

}  // namespace dw::tools
