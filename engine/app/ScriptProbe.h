#pragma once
// What a script's `probe TARGET` step writes to the trace about an object: its
// name, whether it is active, its world position and where that is on screen
// (pixels, origin top-left; null when no camera draws it). A game adds the
// facts of its own components by registered type name, where it registers them:
//
//     void RegisterDrivingComponents() {
//         dw::ScriptProbe::AddFacts("DiggerMove", [](const dw::Component& c, nlohmann::json& line) {
//             line["_state"] = ...;
//         });
//         DW_COMPONENTS(DiggerMove, ...);
//     }
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace dw {

class Component;
class GameObject;

class ScriptProbe {
public:
    using Facts = std::function<void(const Component& component, nlohmann::json& line)>;

    // Called for every component of that registered type on a probed object; a second registration adds to the first.
    static void AddFacts(const std::string& componentType, Facts facts);
    // The probe line's fields for `object` (without the trace's own stamps).
    static nlohmann::json Describe(const GameObject& object);
};

}  // namespace dw
