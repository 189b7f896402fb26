#pragma once
// An animator controller: the states an Animator can be in (each plays a clip),
// the parameters game code sets, and the transitions between states. Loaded
// from JSON ("$type": "animatorController"):
//
//   { "$type": "animatorController", "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "Animations/Dino/idle" },
//                 { "name": "Roar", "clip": "Animations/Dino/roar", "speed": 1.5,
//                   "onEnd": "goto", "next": "Idle" } ],
//     "parameters": [ { "name": "roar", "type": "trigger" }, { "name": "walking", "type": "bool", "default": false } ],
//     "transitions": [ { "from": "any", "to": "Roar", "conditions": [ { "parameter": "roar", "mode": "if" } ] },
//                      { "from": "Idle", "to": "Walk", "hasExitTime": true, "exitTime": 1,
//                        "conditions": [ { "parameter": "walking", "mode": "if" } ] } ] }
//
// A state's onEnd is "loop", "hold" (stay on the last pose) or "goto" (switch
// to `next`); without one it loops when its clip loops and holds otherwise. A
// state without a clip plays nothing for one second. Condition modes: "if"
// (bool true / trigger set), "ifNot", "greater", "less", "equals", "notEqual"
// (floats and ints against `threshold`). exitTime is normalized (1 = one play
// of the clip). Unknown names are logged with the file and skipped.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace dw {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };
enum class StateEnd { Loop, Hold, Goto };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;  // also the default of ints and bools (0 / 1)
};

struct AnimatorStateDef {
    std::string name;
    std::string clipPath;
    std::shared_ptr<AnimationClip> clip;  // nullptr: an empty state
    float speed = 1;                      // multiplier, >= 0
    StateEnd onEnd = StateEnd::Hold;
    int next = -1;                        // state index for Goto
    // Seconds of one play at speed 1: the clip's length, 1 for an empty state.
    float length() const { return clip ? clip->length : 1.0f; }
    bool loops() const { return onEnd == StateEnd::Loop; }
};

struct AnimatorCondition {
    int parameter = -1;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 = any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;  // "any" transitions first, then in file order
    int defaultState = 0;                         // -1 when there are no states

    int FindState(const std::string& name) const;      // -1 when unknown
    int FindParameter(const std::string& name) const;  // -1 when unknown

    // Builds a controller and loads its clips; problems are logged with `file`
    // and skipped piecewise; nullptr only when the document is not a controller.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& file);
};

}  // namespace dw
