/*
 * Turns linear progress 0..1 into eased progress and translates eases to and from their content
 * names. One constant table, indexed by the enum value, holds name and curve together, so
 * evaluating, naming, parsing and listing all read the same rows. Evaluate pins the ends before it
 * calls a curve, and the JSON reader goes through FromName for strings but also takes the enum
 * number. The only state is the name list, built on first request.
 */
#include "engine/tween/Easing.h"

#include <cctype>
#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace dw {
namespace {

// Plain repeated multiplication for small whole n; n of 0 or less gives 1.
float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// In, out and in-out of t^n.
float PolyIn(float t, int n) { return Pow(t, n); }
// The in curve turned half a circle: run backwards in time and subtracted from 1.
float PolyOut(float t, int n) { return 1 - Pow(1 - t, n); }
// Each half is the in or out curve at half size, and both give 0.5 at t = 0.5. With n = 2, t =
// 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float PolyInOut(float t, int n) {
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

// Sets how far the back eases overshoot: EaseInBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// Halving the curve for in-out would halve its dip too; the larger factor keeps it at about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// Radians per unit of 10 * t, so one swing takes 3 units, or 0.3 of the tween.
constexpr float kElastic = 2 * kPi / 3;
// Here the sine is fed 20 * t, so a swing of 4.5 units takes 0.225 of the tween.
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// The family, written once: each ease's content name next to its curve, in enum
// order. Curves see t strictly inside 0..1; Evaluate pins the ends.
struct Entry {
    Ease::Kind kind;
    const char* name;
    float (*curve)(float t);
};

constexpr Entry kTable[] = {
    {Ease::Linear, "Linear", [](float t) { return t; }},
    {Ease::EaseInQuad, "EaseInQuad", [](float t) { return PolyIn(t, 2); }},
    {Ease::EaseOutQuad, "EaseOutQuad", [](float t) { return PolyOut(t, 2); }},
    {Ease::EaseInOutQuad, "EaseInOutQuad", [](float t) { return PolyInOut(t, 2); }},
    {Ease::EaseInCubic, "EaseInCubic", [](float t) { return PolyIn(t, 3); }},
    {Ease::EaseOutCubic, "EaseOutCubic", [](float t) { return PolyOut(t, 3); }},
    {Ease::EaseInOutCubic, "EaseInOutCubic", [](float t) { return PolyInOut(t, 3); }},
    {Ease::EaseInQuart, "EaseInQuart", [](float t) { return PolyIn(t, 4); }},
    {Ease::EaseOutQuart, "EaseOutQuart", [](float t) { return PolyOut(t, 4); }},
    {Ease::EaseInOutQuart, "EaseInOutQuart", [](float t) { return PolyInOut(t, 4); }},
    {Ease::EaseInQuint, "EaseInQuint", [](float t) { return PolyIn(t, 5); }},
    {Ease::EaseOutQuint, "EaseOutQuint", [](float t) { return PolyOut(t, 5); }},
    {Ease::EaseInOutQuint, "EaseInOutQuint", [](float t) { return PolyInOut(t, 5); }},
    {Ease::EaseInSine, "EaseInSine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::EaseOutSine, "EaseOutSine", [](float t) { return std::sin(t * kPi / 2); }},
    {Ease::EaseInOutSine, "EaseInOutSine", [](float t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::EaseInExpo, "EaseInExpo", [](float t) { return std::exp2(10 * t - 10); }},
    {Ease::EaseOutExpo, "EaseOutExpo", [](float t) { return 1 - std::exp2(-10 * t); }},
    {Ease::EaseInOutExpo, "EaseInOutExpo",
     [](float t) { return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2; }},
    {Ease::EaseInCirc, "EaseInCirc", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::EaseOutCirc, "EaseOutCirc", [](float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::EaseInOutCirc, "EaseInOutCirc",
     [](float t) {
         // The split keeps both square roots real: 2 * t stays below 1 in the first half, and -2 *
         // t + 2 stays within 0..1 in the second.
         return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
     }},
    {Ease::EaseInBack, "EaseInBack", [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {Ease::EaseOutBack, "EaseOutBack",
     [](float t) {
         const float u = t - 1;
         return 1 + (kBack + 1) * u * u * u + kBack * u * u;
     }},
    {Ease::EaseInOutBack, "EaseInOutBack",
     [](float t) {
         return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                         : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
     }},
    {Ease::EaseInElastic, "EaseInElastic",
     [](float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic); }},
    {Ease::EaseOutElastic, "EaseOutElastic",
     [](float t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1; }},
    {Ease::EaseInOutElastic, "EaseInOutElastic",
     [](float t) {
         return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                         : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
     }},
    {Ease::EaseInBounce, "EaseInBounce", [](float t) { return 1 - Ease::BounceOut(1 - t); }},
    {Ease::EaseOutBounce, "EaseOutBounce", [](float t) { return Ease::BounceOut(t); }},
    {Ease::EaseInOutBounce, "EaseInOutBounce",
     [](float t) { return t < 0.5f ? (1 - Ease::BounceOut(1 - 2 * t)) / 2 : (1 + Ease::BounceOut(2 * t - 1)) / 2; }},
};

// Checks that row i holds kind i, which Evaluate and Name rely on when they index without
// searching. The size is compared first, so a missing or extra row fails too.
constexpr bool InEnumOrder() {
    if (std::size(kTable) != size_t(Ease::kCount)) return false;
    for (size_t i = 0; i < std::size(kTable); ++i)
        if (size_t(kTable[i].kind) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "kTable needs one entry per ease, in enum order");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters: tolower is undefined for negative values other than EOF, which a plain
    // char above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

float Ease::Evaluate(Ease ease, float t01) {
    // The ends are pinned so that a tween lands exactly where it was sent, and
    // NaN reads as the start rather than spreading into a transform.
    if (!(t01 > 0)) return 0;
    // Only the ends are clamped; in between, back and elastic curves may leave 0..1, so callers
    // must accept such results.
    if (t01 >= 1) return 1;
    const int i = int(Kind(ease));
    // A kind outside the table falls back to linear instead of reading past the end.
    return i >= 0 && i < kCount ? kTable[i].curve(t01) : t01;
}

// Four parabolas with low points 0, 0.75, 0.9375 and 0.984375, each meeting the next at 1. Since
// n1 is d1 squared, the first reaches 1 at t = 1 / d1. For t = 0.5 the second applies: t becomes
// about -0.0455, giving 0.0156 + 0.75 = 0.7656.
float Ease::BounceOut(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
    if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

const char* Ease::Name(Ease ease) {
    const int i = int(Kind(ease));
    return i >= 0 && i < kCount ? kTable[i].name : "?";
}

// Leaves out untouched when no name matches.
bool Ease::FromName(std::string_view name, Ease& out) {
    for (const Entry& e : kTable)
        if (SameIgnoringCase(name, e.name)) {
            out = Ease(e.kind);
            return true;
        }
    return false;
}

bool FieldCodec<Ease>::Read(Ease& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Range-checked as 64 bits before narrowing, so 4294967296 is refused rather than wrapping
        // to 0.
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
    // Fractional numbers end up here as well, even 2.0, because JSON holds them as floats.
    ctx.Error("expected an ease name, got " + detail::TypeOf(j));
    return false;
}

const std::vector<std::pair<std::string, int>>& EnumTraits<Ease::Kind>::pairs() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::pair<std::string, int>> p = [] {
        std::vector<std::pair<std::string, int>> r;
        for (const Entry& e : kTable) r.emplace_back(e.name, int(e.kind));
        return r;
    }();
    return p;
}

}  // namespace dw
