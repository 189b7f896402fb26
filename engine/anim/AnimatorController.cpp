/*
 * Builds a controller from its JSON document, turning the names that states, conditions and
 * transitions use into indices so that playback needs no lookups for them. The order matters:
 * states come first, then goto targets, parameters and transitions, since each step looks up names
 * read before it. A faulty entry is logged with its position and either skipped or given a
 * fallback, and the rest of the document still loads. The loader registered at the end connects
 * this to the resource store.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/detail/AnimModule.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace dw {
namespace {

// Booleans count as 1 and 0, so a bool parameter can write its default as true. On failure out is
// left untouched and the caller's value stands.
bool ReadNumber(const nlohmann::json& j, float& out) {
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = float(d);
    return true;
}

// A missing key and a value that is not a string both give an empty string, which callers treat as
// absent or unknown.
std::string Text(const nlohmann::json& obj, const char* key) {
    return obj.contains(key) && obj[key].is_string() ? obj[key].get<std::string>() : std::string();
}

// nextNames runs parallel to c.states: each state that is kept pushes one entry, empty unless it
// has a goto target. The names are not resolved here because a goto may point to a state further
// down the list.
void ReadStates(AnimatorController& c, const nlohmann::json& doc, const std::string& file,
                std::vector<std::string>& nextNames) {
    if (!doc.contains("states")) return;
    const auto& sj = doc["states"];
    if (!sj.is_array()) {
        Log::Error(file + ": states: expected a list");
        return;
    }
    for (size_t i = 0; i < sj.size(); ++i) {
        const std::string where = file + ": states[" + std::to_string(i) + "]";
        const auto& s = sj[i];
        AnimatorStateDef st;
        st.name = s.is_object() ? Text(s, "name") : "";
        // An entry that is not an object also ends here, since its name was read as empty.
        if (st.name.empty()) {
            Log::Error(where + ": a state needs a name; skipped");
            continue;
        }
        // Names must be unique because every reference goes through FindState, which returns the
        // first match.
        if (c.FindState(st.name) >= 0) {
            Log::Error(where + ": a second state named '" + st.name + "'; skipped");
            continue;
        }
        st.clipPath = Text(s, "clip");
        if (!st.clipPath.empty()) {
            st.clip = Resources::Load<AnimationClip>(st.clipPath);
            // The state is kept without its clip, so transitions and gotos that name it still
            // resolve.
            if (!st.clip) Log::Error(where + ": no animation clip at '" + st.clipPath + "'; the state plays nothing");
        }
        if (s.contains("speed") && (!ReadNumber(s["speed"], st.speed) || st.speed < 0)) {
            Log::Error(where + ": speed must be a number >= 0; using 1");
            // ReadNumber has already stored a negative speed by the time it is refused, so the
            // default has to be put back.
            st.speed = 1;
        }
        // The clip's own loop flag is the default. A valid onEnd replaces it, and an unknown one
        // is logged and leaves it in place.
        st.onEnd = st.clip && st.clip->loop ? StateEnd::Loop : StateEnd::Hold;
        std::string next;
        if (s.contains("onEnd")) {
            const std::string e = Text(s, "onEnd");
            if (e == "loop") st.onEnd = StateEnd::Loop;
            else if (e == "hold") st.onEnd = StateEnd::Hold;
            else if (e == "goto") {
                st.onEnd = StateEnd::Goto;
                next = Text(s, "next");
                if (next.empty()) {
                    Log::Error(where + ": onEnd \"goto\" needs \"next\"; the state holds");
                    st.onEnd = StateEnd::Hold;
                }
            } else Log::Error(where + ": onEnd: expected loop, hold or goto");
        }
        // Must stay paired with the push below; an entry for a skipped state would shift the goto
        // targets of all later ones.
        nextNames.push_back(next);
        c.states.push_back(std::move(st));
    }
}

void ReadParameters(AnimatorController& c, const nlohmann::json& doc, const std::string& file) {
    if (!doc.contains("parameters")) return;
    const auto& pj = doc["parameters"];
    if (!pj.is_array()) {
        Log::Error(file + ": parameters: expected a list");
        return;
    }
    for (size_t i = 0; i < pj.size(); ++i) {
        const std::string where = file + ": parameters[" + std::to_string(i) + "]";
        const auto& p = pj[i];
        AnimatorParameter par;
        par.name = p.is_object() ? Text(p, "name") : "";
        if (par.name.empty()) {
            Log::Error(where + ": a parameter needs a name; skipped");
            continue;
        }
        if (c.FindParameter(par.name) >= 0) {
            Log::Error(where + ": a second parameter named '" + par.name + "'; skipped");
            continue;
        }
        const std::string type = Text(p, "type");
        if (type == "trigger") par.type = AnimatorParameterType::Trigger;
        else if (type == "bool") par.type = AnimatorParameterType::Bool;
        else if (type == "float") par.type = AnimatorParameterType::Float;
        else if (type == "int") par.type = AnimatorParameterType::Int;
        else {
            Log::Error(where + ": type must be trigger, bool, float or int; skipped");
            continue;
        }
        // A bad default is only logged; the parameter is kept with its initial value, so
        // conditions that use it still load.
        if (p.contains("default") && !ReadNumber(p["default"], par.defaultFloat))
            Log::Error(where + ": default: expected a number or true/false");
        // Rounded so that integer comparisons work on whole numbers: a default of 2.6 starts as 3.
        if (par.type == AnimatorParameterType::Int) par.defaultFloat = std::round(par.defaultFloat);
        // A trigger starts unset whatever the document says, otherwise it could fire a transition
        // before game code has set it.
        if (par.type == AnimatorParameterType::Trigger) par.defaultFloat = 0;
        c.parameters.push_back(std::move(par));
    }
}

// Reads one condition and checks that its mode suits the parameter's type. When it returns false
// the reason has been logged and out may be half filled, so the caller must drop it.
bool ReadCondition(const AnimatorController& c, const nlohmann::json& cj, const std::string& where,
                   AnimatorCondition& out) {
    const std::string name = cj.is_object() ? Text(cj, "parameter") : "";
    // An empty name finds nothing, because ReadParameters accepts no parameter without a name.
    out.parameter = c.FindParameter(name);
    if (out.parameter < 0) {
        Log::Error(where + ": no parameter named '" + name + "'");
        return false;
    }
    const std::string mode = Text(cj, "mode");
    if (mode == "if") out.mode = ConditionMode::If;
    else if (mode == "ifNot") out.mode = ConditionMode::IfNot;
    else if (mode == "greater") out.mode = ConditionMode::Greater;
    else if (mode == "less") out.mode = ConditionMode::Less;
    else if (mode == "equals") out.mode = ConditionMode::Equals;
    else if (mode == "notEqual") out.mode = ConditionMode::NotEqual;
    else {
        Log::Error(where + ": mode must be if, ifNot, greater, less, equals or notEqual");
        return false;
    }
    const AnimatorParameterType type = c.parameters[size_t(out.parameter)].type;
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool flagMode = out.mode == ConditionMode::If || out.mode == ConditionMode::IfNot;
    // Bools and triggers go with if and ifNot, numbers with the four comparisons. "greater" on a
    // bool gives flag true and flagMode false and is refused, as is "if" on a float.
    if (flag != flagMode) {
        Log::Error(where + ": mode '" + mode + "' does not fit the parameter '" + name + "'");
        return false;
    }
    // PickTransition lets an "any" transition restart the playing state when one of its conditions
    // names a trigger. With ifNot that condition would hold in each frame the trigger is unset,
    // and the state would restart over and over.
    if (type == AnimatorParameterType::Trigger && out.mode == ConditionMode::IfNot) {
        Log::Error(where + ": a trigger can only be tested with \"if\"");
        return false;
    }
    // The comparisons have no usable default, so a missing threshold is an error; if and ifNot
    // ignore the key.
    if (!flagMode && (!cj.contains("threshold") || !ReadNumber(cj["threshold"], out.threshold))) {
        Log::Error(where + ": mode '" + mode + "' needs a number \"threshold\"");
        return false;
    }
    return true;
}

void ReadTransitions(AnimatorController& c, const nlohmann::json& doc, const std::string& file) {
    if (!doc.contains("transitions")) return;
    const auto& tj = doc["transitions"];
    if (!tj.is_array()) {
        Log::Error(file + ": transitions: expected a list");
        return;
    }
    // Collected separately and joined at the end with the "any" transitions in front. Each group
    // keeps its file order, and since PickTransition takes the first match, that order is the
    // priority.
    std::vector<AnimatorTransition> fromAny, fromState;
    for (size_t i = 0; i < tj.size(); ++i) {
        const std::string where = file + ": transitions[" + std::to_string(i) + "]";
        const auto& t = tj[i];
        if (!t.is_object()) {
            Log::Error(where + ": a transition must be an object; skipped");
            continue;
        }
        AnimatorTransition tr;
        const std::string from = Text(t, "from"), to = Text(t, "to");
        tr.from = from == "any" ? -1 : c.FindState(from);
        tr.to = c.FindState(to);
        // -1 in tr.from means "any" as well as "not found", so the name is checked again to tell
        // them apart. The word "any" therefore never refers to a state of that name.
        if ((from != "any" && tr.from < 0) || tr.to < 0) {
            Log::Error(where + ": no state named '" + (tr.to < 0 ? to : from) + "'; skipped");
            continue;
        }
        if (t.contains("hasExitTime")) {
            if (t["hasExitTime"].is_boolean()) tr.hasExitTime = t["hasExitTime"].get<bool>();
            else Log::Error(where + ": hasExitTime: expected true or false");
        }
        if (t.contains("exitTime") && (!ReadNumber(t["exitTime"], tr.exitTime) || tr.exitTime < 0)) {
            Log::Error(where + ": exitTime: expected a normalized time >= 0; using 1");
            tr.exitTime = 1;
        }
        bool ok = true;
        if (t.contains("conditions")) {
            const auto& cs = t["conditions"];
            if (!cs.is_array()) {
                Log::Error(where + ": conditions: expected a list; skipped");
                continue;
            }
            // Stops at the first bad condition, as the whole transition is dropped anyway.
            for (size_t k = 0; k < cs.size() && ok; ++k) {
                AnimatorCondition cond;
                ok = ReadCondition(c, cs[k], where + ".conditions[" + std::to_string(k) + "]", cond);
                if (ok) tr.conditions.push_back(cond);
            }
        }
        // A transition missing one of its conditions would fire too eagerly.
        if (!ok) {
            Log::Error(where + ": skipped");
            continue;
        }
        // With neither, PickTransition would find nothing to hold it back and take it at the first
        // chance.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            Log::Error(where + ": a transition needs conditions or an exit time; skipped");
            continue;
        }
        (tr.from < 0 ? fromAny : fromState).push_back(std::move(tr));
    }
    c.transitions = std::move(fromAny);
    for (auto& t : fromState) c.transitions.push_back(std::move(t));
}

}  // namespace

// Returns the first index with that name, or -1. Transitions, goto targets and a playing Animator
// keep such indices, so the order of states must not change once the controller is in use.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// Gives nullptr only when the document is not an object. A controller without states is logged but
// still returned, with defaultState -1; Animator checks for empty states before it uses that
// index.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) {
        Log::Error(file + ": an animator controller must be a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    std::vector<std::string> nextNames;
    ReadStates(*c, doc, file, nextNames);
    // Runs once all states are known, so a goto can lead to an earlier state, a later one or the
    // state itself. An unknown target falls back to holding, which ensures that a Goto state has a
    // valid next index.
    for (size_t i = 0; i < c->states.size(); ++i) {
        if (c->states[i].onEnd != StateEnd::Goto) continue;
        c->states[i].next = c->FindState(nextNames[i]);
        if (c->states[i].next < 0) {
            Log::Error(file + ": state '" + c->states[i].name + "': no state named '" + nextNames[i] + "' to go to; it holds");
            c->states[i].onEnd = StateEnd::Hold;
        }
    }
    // Parameters have to be in place before transitions, whose conditions look them up by name and
    // check their types.
    ReadParameters(*c, doc, file);
    ReadTransitions(*c, doc, file);
    c->defaultState = c->states.empty() ? -1 : 0;
    if (doc.contains("defaultState")) {
        // A value that is not a string reads as empty, matches no state and ends in the same
        // error, keeping the first state.
        const std::string d = Text(doc, "defaultState");
        const int idx = c->FindState(d);
        if (idx >= 0) c->defaultState = idx;
        else Log::Error(file + ": defaultState: no state named '" + d + "'; using the first state");
    }
    if (c->states.empty()) Log::Error(file + ": the controller has no states");
    return c;
}

void AnimModule::RegisterControllerLoader() {
    Resources::RegisterJsonLoader("animatorController", [](const nlohmann::json& doc, const std::string& file,
                                                           const std::string&) -> std::shared_ptr<Asset> {
        return AnimatorController::FromJson(doc, file);
    });
}

}  // namespace dw
