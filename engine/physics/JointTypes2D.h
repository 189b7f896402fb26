#pragma once
// The small settings records of the 2D joints (suspension, motor, angle
// limits) and how content files write them:
//   "suspension": { "dampingRatio": 0.7, "frequency": 2, "angle": 90 }
//   "motor": { "motorSpeed": 90, "maxMotorTorque": 10000 }
//   "limits": { "min": -30, "max": 30 }
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldCodec.h"

namespace dw {

struct JointSuspension2D {
    float dampingRatio = 0.7f;  // 0..1: how fast the spring stops bouncing
    float frequency = 2;        // Hz; 0 or less: rigid, no suspension travel
    float angle = 90;           // degrees, world direction of travel when the joint is made (90: up)
    bool operator==(const JointSuspension2D&) const = default;
};

struct JointMotor2D {
    float motorSpeed = 0;            // degrees per second (sign: see the joint)
    float maxMotorTorque = 10000;    // N·m the motor may use to reach that speed
    bool operator==(const JointMotor2D&) const = default;
};

struct JointAngleLimits2D {
    float min = 0;    // degrees
    float max = 359;  // degrees
    bool operator==(const JointAngleLimits2D&) const = default;
};

namespace detail {
// Reads the named members of a JSON object into floats; false (with an error) if it is no object.
bool ReadFloatMembers(const nlohmann::json& j, LoadContext& ctx, std::initializer_list<std::pair<const char*, float*>> members);
}  // namespace detail

template <> struct FieldCodec<JointSuspension2D> {
    static bool Read(JointSuspension2D& v, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadFloatMembers(j, ctx, {{"dampingRatio", &v.dampingRatio}, {"frequency", &v.frequency}, {"angle", &v.angle}});
    }
    static void Remap(JointSuspension2D&, const CloneMap&) {}
};

template <> struct FieldCodec<JointMotor2D> {
    static bool Read(JointMotor2D& v, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadFloatMembers(j, ctx, {{"motorSpeed", &v.motorSpeed}, {"maxMotorTorque", &v.maxMotorTorque}});
    }
    static void Remap(JointMotor2D&, const CloneMap&) {}
};

template <> struct FieldCodec<JointAngleLimits2D> {
    static bool Read(JointAngleLimits2D& v, const nlohmann::json& j, LoadContext& ctx) {
        return detail::ReadFloatMembers(j, ctx, {{"min", &v.min}, {"max", &v.max}});
    }
    static void Remap(JointAngleLimits2D&, const CloneMap&) {}
};

}  // namespace dw
