/*
 * Describes an object as one JSON line: basic fields first, then whatever the registered functions
 * add for its components. AddFacts fills one table shared by the process, and Describe walks it in
 * registration order for each component. Those functions get the same line, so they can overwrite
 * earlier fields.
 */
#include "engine/app/ScriptProbe.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace dw {
namespace {
std::vector<std::pair<std::string, ScriptProbe::Facts>>& Table() {
    static std::vector<std::pair<std::string, ScriptProbe::Facts>> t;
    return t;
}

const Camera* CameraFor(const GameObject& object) {
    const int layer = object.layer;
    // The range test comes first because a shift by a negative count or by 32 or more is
    // undefined.
    auto draws = [layer](const Camera* c) { return layer >= 0 && layer < 32 && (c->cullingMask & (1 << layer)) != 0; };
    // The main camera wins if its mask has the layer; otherwise the greatest depth does, the
    // earlier one on a tie.
    if (const Camera* main = Camera::main(); main && draws(main)) return main;
    const Camera* best = nullptr;
    for (const Camera* c : Camera::allCameras())
        if (draws(c) && (!best || c->depth > best->depth)) best = c;
    return best;
}
}  // namespace

void ScriptProbe::AddFacts(const std::string& componentType, Facts facts) { Table().emplace_back(componentType, std::move(facts)); }

nlohmann::json ScriptProbe::Describe(const GameObject& object) {
    nlohmann::json line;
    line["name"] = object.name;
    line["active"] = object.activeInHierarchy();
    const Vector3 p = object.transform()->position();
    line["x"] = p.x;
    line["y"] = p.y;
    if (const Camera* camera = CameraFor(object)) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        const Vector2 topLeft = Camera::ScreenToGUI({s.x, s.y});
        line["screen_x"] = topLeft.x;
        line["screen_y"] = topLeft.y;
    } else {
        line["screen_x"] = nullptr;
        line["screen_y"] = nullptr;
    }
    for (const auto& c : object.components())
        for (const auto& [type, facts] : Table())
            if (c->typeName() == type && facts) facts(*c, line);
    return line;
}

}  // namespace dw
