#pragma once
// A keyframed curve of one float over time: constant, linear or smooth
// (Hermite with tangents) between keys. Used by tweeners and animation clips.
#include <vector>

namespace dw {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class CurveInterpolation { Constant, Linear, Smooth };

class AnimationCurve {
public:
    std::vector<Keyframe> keys;
    CurveInterpolation interpolation = CurveInterpolation::Smooth;

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> k, CurveInterpolation i = CurveInterpolation::Smooth) : keys(std::move(k)), interpolation(i) {}
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Clamped at both ends; an empty curve reads 0.
    float Evaluate(float time) const;
    float duration() const { return keys.empty() ? 0 : keys.back().time; }
};

}  // namespace dw
