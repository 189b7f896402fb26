/*
 * Builds animation clips from parsed JSON and registers that as the "animationClip" resource
 * loader. FromJson passes each curve to ReadCurve and each event to ReadEvent, then works out the
 * clip's length from what they kept and moves stray events inside it. Faulty input is logged with
 * its place in the document and then dropped or replaced by a default, so one bad key does not
 * cost the whole clip; only a document that is not an object gives null. A curve holds its keys in
 * one of two forms: a list of timed sprites, or an AnimationCurve of numbers for the other
 * properties.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/detail/AnimModule.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace dw {
namespace {

struct PropertyEntry {
    const char* name;
    ClipProperty property;
};
// Read in both directions: ReadCurve looks up the property for a name, PropertyName the name for a
// property. A property without a row here cannot be loaded from a file.
constexpr PropertyEntry kProperties[] = {
    {"localPosition.x", ClipProperty::PositionX}, {"localPosition.y", ClipProperty::PositionY},
    {"localPosition.z", ClipProperty::PositionZ}, {"localEulerAngles.z", ClipProperty::RotationZ},
    {"localScale.x", ClipProperty::ScaleX},       {"localScale.y", ClipProperty::ScaleY},
    {"localScale.z", ClipProperty::ScaleZ},       {"color.r", ClipProperty::ColorR},
    {"color.g", ClipProperty::ColorG},            {"color.b", ClipProperty::ColorB},
    {"color.a", ClipProperty::ColorA},            {"sprite", ClipProperty::Sprite},
    {"active", ClipProperty::Active},
};

// Writes out only on success, so a default the caller put there survives a failed read.
bool ReadNumber(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = float(d);
    return true;
}

// A failed load is logged and returns null. ReadCurve keeps the key all the same, so from that
// time on the curve holds no sprite, just as with an explicit null.
std::shared_ptr<Asset> LoadSprite(const std::string& path, const std::string& where) {
    auto sprite = Sprite::Load(path);
    if (!sprite) Log::Error(where + ": no sprite at '" + path + "'");
    return sprite;
}

// Missing tangents of smooth curves: flat at the ends, the neighbours' slope in between.
void FillTangents(std::vector<Keyframe>& keys, const std::vector<uint8_t>& given) {
    // Needs the keys already sorted by time, with given in the same order: 0 means no tangent was
    // read, 1 only the incoming one, 2 both. For keys (0, 0), (1, 2), (2, 2) without tangents, the
    // middle slope is (2 - 0) / (2 - 0) = 1 and both ends get 0.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (given[i] == 2) continue;
        float slope = 0;
        if (i > 0 && i + 1 < keys.size()) {
            const float dt = keys[i + 1].time - keys[i - 1].time;
            // Neighbours at the same time would divide by zero; the slope stays flat instead.
            if (dt > 0) slope = (keys[i + 1].value - keys[i - 1].value) / dt;
        }
        if (given[i] < 1) keys[i].inTangent = slope;
        // With only an incoming tangent given, the outgoing one copies it, so the curve passes
        // through the key without a kink.
        keys[i].outTangent = given[i] < 1 ? slope : keys[i].inTangent;
    }
}

// False means the curve is to be dropped; out may be partly filled by then.
bool ReadCurve(const nlohmann::json& cj, const std::string& where, ClipCurve& out) {
    if (!cj.is_object()) {
        Log::Error(where + ": a curve must be an object; skipped");
        return false;
    }
    // Checked first because value() below throws when the key exists with another type. A missing
    // path is fine and becomes the empty string.
    if (cj.contains("path") && !cj["path"].is_string()) {
        Log::Error(where + ".path: expected a text; skipped");
        return false;
    }
    out.path = cj.value("path", std::string());
    const std::string prop = cj.contains("property") && cj["property"].is_string() ? cj["property"].get<std::string>() : "";
    bool known = false;
    for (const auto& p : kProperties)
        if (prop == p.name) {
            out.property = p.property;
            known = true;
        }
    if (!known) {
        Log::Error(where + ".property: unknown property '" + prop + "'; skipped");
        return false;
    }
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    if (cj.contains("interpolation")) {
        const auto& ij = cj["interpolation"];
        const std::string s = ij.is_string() ? ij.get<std::string>() : "";
        if (s == "Constant") interpolation = CurveInterpolation::Constant;
        else if (s == "Linear") interpolation = CurveInterpolation::Linear;
        else if (s == "Smooth") interpolation = CurveInterpolation::Smooth;
        else Log::Error(where + ".interpolation: expected Constant, Linear or Smooth; using Linear");
    }
    // Sprites and on/off states have nothing in between to blend, so they are stepped whatever the
    // file asks for.
    if (out.property == ClipProperty::Sprite || out.property == ClipProperty::Active)
        interpolation = CurveInterpolation::Constant;

    if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty()) {
        Log::Error(where + ".keys: expected a list of [time, value, ...]; skipped");
        return false;
    }
    std::vector<Keyframe> keys;
    std::vector<uint8_t> tangentsGiven;
    const auto& kj = cj["keys"];
    for (size_t i = 0; i < kj.size(); ++i) {
        const std::string kw = where + ".keys[" + std::to_string(i) + "]";
        const auto& k = kj[i];
        float t = 0;
        if (!k.is_array() || k.size() < 2 || !ReadNumber(k[0], t) || t < 0) {
            Log::Error(kw + ": expected [time >= 0, value, ...]; skipped");
            continue;
        }
        if (out.property == ClipProperty::Sprite) {
            // Null or an empty text is a deliberate "no sprite" key, kept without a load or an
            // error.
            if (k[1].is_null() || (k[1].is_string() && k[1].get<std::string>().empty())) {
                out.sprites.emplace_back(t, nullptr);
            } else if (k[1].is_string()) {
                out.sprites.emplace_back(t, LoadSprite(k[1].get<std::string>(), kw));
            } else {
                Log::Error(kw + ": expected a sprite path; skipped");
            }
            continue;
        }
        Keyframe key;
        key.time = t;
        if (out.property == ClipProperty::Active && k[1].is_boolean()) {
            key.value = k[1].get<bool>() ? 1.0f : 0.0f;
        } else if (!ReadNumber(k[1], key.value)) {
            Log::Error(kw + ": the value must be a number" +
                       std::string(out.property == ClipProperty::Active ? " or true/false" : "") + "; skipped");
            continue;
        }
        // Counts the tangents read in order: [0.5, 2, 1] gives 1 and [0.5, 2, 1, 1] gives 2. The
        // fourth entry is looked at only if the third was a number, so [0.5, 2, "x", 1] gives 0.
        uint8_t given = 0;
        if (k.size() > 2 && ReadNumber(k[2], key.inTangent)) given = 1;
        if (given == 1 && k.size() > 3 && ReadNumber(k[3], key.outTangent)) given = 2;
        keys.push_back(key);
        tangentsGiven.push_back(given);
    }
    if (out.property == ClipProperty::Sprite) {
        // Stable, so keys at the same time keep their file order. FromJson relies on the sorting
        // when it takes the last sprite key as the latest.
        std::stable_sort(out.sprites.begin(), out.sprites.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return !out.sprites.empty();
    }
    if (keys.empty()) return false;
    // Sort keys and their tangent flags together.
    std::vector<size_t> order(keys.size());
    // Indices are sorted rather than keys, so that one order can be applied to both lists: times
    // 1, 0, 0.5 give the order 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
    std::vector<Keyframe> sorted;
    std::vector<uint8_t> sortedGiven;
    for (size_t i : order) {
        sorted.push_back(keys[i]);
        sortedGiven.push_back(tangentsGiven[i]);
    }
    // Has to follow the sort, since the slopes come from neighbours in time.
    if (interpolation == CurveInterpolation::Smooth) FillTangents(sorted, sortedGiven);
    out.curve = AnimationCurve(std::move(sorted), interpolation);
    return true;
}

// Only a missing or bad time or function drops the event; a bad argument is logged and the event
// stays. A negative time passes here, as FromJson clamps it once the length is known.
bool ReadEvent(const nlohmann::json& ej, const std::string& where, AnimationEvent& out) {
    if (!ej.is_object() || !ej.contains("time") || !ReadNumber(ej["time"], out.time)) {
        Log::Error(where + ": an event needs a \"time\" in seconds; skipped");
        return false;
    }
    if (!ej.contains("function") || !ej["function"].is_string() || ej["function"].get<std::string>().empty()) {
        Log::Error(where + ": an event needs a \"function\" name; skipped");
        return false;
    }
    out.function = ej["function"].get<std::string>();
    // Counts the argument fields present, valid or not. The fields are tried in the order string,
    // float, int whatever their order in the file, so an event with float 1.5 and int 2 carries
    // the int and logs an error.
    int kinds = 0;
    if (ej.contains("string")) {
        ++kinds;
        if (ej["string"].is_string()) out.arg = MethodArg::String(ej["string"].get<std::string>());
        else Log::Error(where + ".string: expected a text; the event carries none");
    }
    if (ej.contains("float")) {
        ++kinds;
        float f = 0;
        if (ReadNumber(ej["float"], f)) out.arg = MethodArg::Float(f);
        else Log::Error(where + ".float: expected a number; the event carries none");
    }
    if (ej.contains("int")) {
        ++kinds;
        // The range is tested in 64 bits before narrowing, so 3000000000 is refused rather than
        // wrapped.
        if (ej["int"].is_number_integer() && ej["int"].get<int64_t>() >= INT32_MIN && ej["int"].get<int64_t>() <= INT32_MAX)
            out.arg = MethodArg::Int(int(ej["int"].get<int64_t>()));
        else Log::Error(where + ".int: expected an integer; the event carries none");
    }
    if (kinds > 1) Log::Error(where + ": an event carries one of string, float or int; using the last one read");
    return true;
}

}  // namespace

const char* AnimationClip::PropertyName(ClipProperty property) {
    for (const auto& p : kProperties)
        if (p.property == property) return p.name;
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) {
        Log::Error(file + ": an animation clip must be a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (doc.contains("loop")) {
        if (doc["loop"].is_boolean()) clip->loop = doc["loop"].get<bool>();
        else Log::Error(file + ": loop: expected true or false");
    }
    // ReadNumber may already have stored a zero or negative rate, so the default is put back by
    // hand. Without the field the clip keeps its initial rate.
    if (doc.contains("frameRate") && (!ReadNumber(doc["frameRate"], clip->frameRate) || clip->frameRate <= 0)) {
        Log::Error(file + ": frameRate: expected a positive number; using 60");
        clip->frameRate = 60;
    }
    if (doc.contains("curves")) {
        const auto& cs = doc["curves"];
        if (!cs.is_array()) {
            Log::Error(file + ": curves: expected a list");
        } else {
            for (size_t i = 0; i < cs.size(); ++i) {
                ClipCurve c;
                if (ReadCurve(cs[i], file + ": curves[" + std::to_string(i) + "]", c)) clip->curves.push_back(std::move(c));
            }
        }
    }
    if (doc.contains("events")) {
        const auto& es = doc["events"];
        if (!es.is_array()) {
            Log::Error(file + ": events: expected a list");
        } else {
            for (size_t i = 0; i < es.size(); ++i) {
                AnimationEvent e;
                if (ReadEvent(es[i], file + ": events[" + std::to_string(i) + "]", e)) clip->events.push_back(std::move(e));
            }
        }
    }
    // Without a length the clip lasts until its last key or event.
    float last = 0;
    for (const auto& c : clip->curves) {
        last = std::max(last, c.curve.duration());
        if (!c.sprites.empty()) last = std::max(last, c.sprites.back().first);
    }
    for (const auto& e : clip->events) last = std::max(last, e.time);
    // Set before "length" is read, so a document without one keeps this value. A given length wins
    // even if it is shorter than the keys: with a last key at 1.5 and a length of 1, the clip
    // lasts 1 second.
    clip->length = last;
    if (doc.contains("length") && (!ReadNumber(doc["length"], clip->length) || clip->length < 0)) {
        Log::Error(file + ": length: expected seconds >= 0; using " + std::to_string(last));
        clip->length = last;
    }
    // Runs after the length is final. In a clip of 1 second, an event at 1.2 moves to 1 and one at
    // -0.5 to 0.
    for (auto& e : clip->events)
        if (e.time < 0 || e.time > clip->length) {
            Log::Error(file + ": event '" + e.function + "' at " + std::to_string(e.time) +
                       " s lies outside the clip; moved to its nearer end");
            e.time = std::clamp(e.time, 0.0f, clip->length);
        }
    // Sorted after the clamping, so events moved to the same end keep their file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

void AnimModule::RegisterClipLoader() {
    Resources::RegisterJsonLoader("animationClip", [](const nlohmann::json& doc, const std::string& file,
                                                      const std::string&) -> std::shared_ptr<Asset> {
        return AnimationClip::FromJson(doc, file);
    });
}

}  // namespace dw
