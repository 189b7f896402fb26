/*
 * Fills a settings record's floats from a JSON object: first the members asked for, then a pass
 * that reports the unknown ones without failing the read.
 */
#include "engine/physics/JointTypes2D.h"

#include <nlohmann/json.hpp>

namespace dw::detail {

bool ReadFloatMembers(const nlohmann::json& j, LoadContext& ctx, std::initializer_list<std::pair<const char*, float*>> members) {
    if (!j.is_object()) {
        ctx.Error("expected an object with named numbers, got " + TypeOf(j));
        return false;
    }
    // Saved because ctx.field is extended for each member's errors, as in "motor.motorSpeed", and
    // has to be put back for the caller.
    const std::string field = ctx.field;
    bool ok = true;
    for (const auto& [name, out] : members) {
        // An absent member keeps the value it has.
        if (!j.contains(name)) continue;
        ctx.field = field + "." + name;
        ok = ReadFloat(*out, j[name], ctx) && ok;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const auto& m : members) known = known || it.key() == m.first;
        if (!known) {
            ctx.field = field + "." + it.key();
            ctx.Error("unknown member; skipped");
        }
    }
    ctx.field = field;
    return ok;
}

}  // namespace dw::detail
