/*
 * Builds two-key curves and evaluates a curve by finding the two keys around a time and blending
 * between them. Evaluate needs keys in ascending time order; nothing here sorts them.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace dw {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal tangents matching the slope turn the Smooth blend into a straight line.
    const float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}}, CurveInterpolation::Smooth);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, CurveInterpolation::Smooth);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two clamps above ensure a key on each side.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float t = (time - a.time) / dt;
    switch (interpolation) {
        case CurveInterpolation::Constant: return a.value;
        case CurveInterpolation::Linear: return a.value + (b.value - a.value) * t;
        case CurveInterpolation::Smooth: break;
    }
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are value per unit of time, hence the dt factor. EaseInOut(0, 0, 2, 10) at 0.5 has
    // t = 0.25, h01 = 0.15625 and gives 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace dw
