#pragma once
// An animation clip: keyframed curves on the animator's object and objects
// below it, and events that call component methods by name. Loaded from JSON
// ("$type": "animationClip") through the resource store:
//
//   { "$type": "animationClip", "length": 1.0, "frameRate": 30, "loop": true,
//     "curves": [ { "path": "arm/hand", "property": "localEulerAngles.z",
//                   "interpolation": "Smooth", "keys": [[0, 0], [0.5, 30, 0, 0], [1, 0]] },
//                 { "path": "", "property": "sprite", "keys": [[0, "Textures/a"], [0.5, "Textures/b"]] },
//                 { "path": "glow", "property": "active", "keys": [[0, true], [0.8, false]] } ],
//     "events": [ { "time": 0.5, "function": "AnimPlay", "string": "logo_horn" } ] }
//
// Properties: localPosition.x|y|z, localEulerAngles.z (degrees), localScale.x|y|z,
// color.r|g|b|a (the SpriteRenderer's colour), sprite and active (both constant
// between keys). Interpolation of number curves: Constant, Linear (default) or
// Smooth (Hermite; a key's missing tangents are flat at the ends and follow the
// neighbouring keys in between). Times are seconds.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/MethodArg.h"

namespace dw {

enum class ClipProperty {
    PositionX, PositionY, PositionZ,
    RotationZ,
    ScaleX, ScaleY, ScaleZ,
    ColorR, ColorG, ColorB, ColorA,
    Sprite,
    Active,
};

struct ClipCurve {
    std::string path;  // "" = the animator's object, "child/grandchild" below it
    ClipProperty property = ClipProperty::PositionX;
    AnimationCurve curve;  // number properties and active (0 / 1)
    // Sprite keys: time in seconds and the sprite (nullptr clears it).
    std::vector<std::pair<float, std::shared_ptr<Asset>>> sprites;
};

struct AnimationEvent {
    float time = 0;        // seconds into the clip
    std::string function;  // a method registered with s.Method on a component of the animator's object
    MethodArg arg;         // none, or the event's "string", "float" or "int"
};

class AnimationClip : public Asset {
public:
    float length = 1;      // seconds
    float frameRate = 60;  // frames per second, informational
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Builds a clip from its JSON document; problems are logged with `file` and
    // skipped piecewise; nullptr only when the document is not a clip at all.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc, const std::string& file);
    // The name used for properties in files ("localPosition.x"); nullptr when unknown.
    static const char* PropertyName(ClipProperty property);
};

}  // namespace dw
