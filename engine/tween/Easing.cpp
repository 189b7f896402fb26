#include "engine/tween/Easing.h"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace dw {
namespace {

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// In, out and in-out of t^n.
float PolyIn(float t, int n) { return Pow(t, n); }
float PolyOut(float t, int n) { return 1 - Pow(1 - t, n); }
float PolyInOut(float t, int n) {
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

float BounceOut(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
    if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float Raw(Ease::Kind e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return PolyIn(t, 2);
        case Ease::EaseOutQuad: return PolyOut(t, 2);
        case Ease::EaseInOutQuad: return PolyInOut(t, 2);
        case Ease::EaseInCubic: return PolyIn(t, 3);
        case Ease::EaseOutCubic: return PolyOut(t, 3);
        case Ease::EaseInOutCubic: return PolyInOut(t, 3);
        case Ease::EaseInQuart: return PolyIn(t, 4);
        case Ease::EaseOutQuart: return PolyOut(t, 4);
        case Ease::EaseInOutQuart: return PolyInOut(t, 4);
        case Ease::EaseInQuint: return PolyIn(t, 5);
        case Ease::EaseOutQuint: return PolyOut(t, 5);
        case Ease::EaseInOutQuint: return PolyInOut(t, 5);
        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::EaseInExpo: return std::exp2(10 * t - 10);
        case Ease::EaseOutExpo: return 1 - std::exp2(-10 * t);
        case Ease::EaseInOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::EaseInCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::EaseInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::EaseInBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::EaseOutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::EaseInOutBack:
            return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case Ease::EaseInElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
        case Ease::EaseOutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
        case Ease::EaseInOutElastic:
            return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
        case Ease::EaseInBounce: return 1 - BounceOut(1 - t);
        case Ease::EaseOutBounce: return BounceOut(t);
        case Ease::EaseInOutBounce:
            return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    return t;
}

constexpr const char* kNames[Ease::kCount] = {
    "Linear",
    "EaseInQuad", "EaseOutQuad", "EaseInOutQuad",
    "EaseInCubic", "EaseOutCubic", "EaseInOutCubic",
    "EaseInQuart", "EaseOutQuart", "EaseInOutQuart",
    "EaseInQuint", "EaseOutQuint", "EaseInOutQuint",
    "EaseInSine", "EaseOutSine", "EaseInOutSine",
    "EaseInExpo", "EaseOutExpo", "EaseInOutExpo",
    "EaseInCirc", "EaseOutCirc", "EaseInOutCirc",
    "EaseInBack", "EaseOutBack", "EaseInOutBack",
    "EaseInElastic", "EaseOutElastic", "EaseInOutElastic",
    "EaseInBounce", "EaseOutBounce", "EaseInOutBounce",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

float Ease::Evaluate(Ease ease, float t01) {
    // The ends are pinned so that a tween lands exactly where it was sent, and
    // NaN reads as the start rather than spreading into a transform.
    if (!(t01 > 0)) return 0;
    if (t01 >= 1) return 1;
    return Raw(ease, t01);
}

const char* Ease::Name(Ease ease) {
    const int i = int(Kind(ease));
    return i >= 0 && i < kCount ? kNames[i] : "?";
}

bool Ease::FromName(std::string_view name, Ease& out) {
    for (int i = 0; i < kCount; ++i)
        if (SameIgnoringCase(name, kNames[i])) {
            out = Ease(Kind(i));
            return true;
        }
    return false;
}

bool FieldCodec<Ease>::Read(Ease& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        const int64_t n = j.get<int64_t>();
        if (n < 0 || n >= Ease::kCount) {
            ctx.Error("no ease with number " + std::to_string(n));
            return false;
        }
        v = Ease(Ease::Kind(n));
        return true;
    }
    if (j.is_string()) {
        if (Ease::FromName(j.get<std::string>(), v)) return true;
        ctx.Error("unknown ease \"" + j.get<std::string>() + "\"");
        return false;
    }
    ctx.Error("expected an ease name, got " + detail::TypeOf(j));
    return false;
}

}  // namespace dw
