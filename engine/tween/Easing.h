#pragma once
// The easing family shared by the value tweens and the UI toolkit's tweeners:
// Linear and ease-in / ease-out / ease-in-out of Quad, Cubic, Quart, Quint,
// Sine, Expo, Circ, Back, Elastic and Bounce.
//
//     float k = Ease::Evaluate(Ease::EaseOutBack, t);   // t in 0..1
//
// Content names an ease by its enum name ("EaseInOutCubic", "Linear"); the
// match ignores case, so "easeInOutCubic" and "linear" read the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace dw {

class Ease {
public:
    enum Kind : uint8_t {
        Linear,
        EaseInQuad, EaseOutQuad, EaseInOutQuad,
        EaseInCubic, EaseOutCubic, EaseInOutCubic,
        EaseInQuart, EaseOutQuart, EaseInOutQuart,
        EaseInQuint, EaseOutQuint, EaseInOutQuint,
        EaseInSine, EaseOutSine, EaseInOutSine,
        EaseInExpo, EaseOutExpo, EaseInOutExpo,
        EaseInCirc, EaseOutCirc, EaseInOutCirc,
        EaseInBack, EaseOutBack, EaseInOutBack,
        EaseInElastic, EaseOutElastic, EaseInOutElastic,
        EaseInBounce, EaseOutBounce, EaseInOutBounce,
    };
    static constexpr int kCount = EaseInOutBounce + 1;

    constexpr Ease(Kind kind = EaseInOutCubic) : kind_(kind) {}
    constexpr operator Kind() const { return kind_; }

    // Eased progress for t01 (clamped to 0..1). Exactly 0 at 0 and exactly 1 at 1;
    // Back and Elastic overshoot in between.
    static float Evaluate(Ease ease, float t01);
    // The bounce that lands on 1 with three shrinking hops, for t in 0..1 and not
    // clamped: the one copy behind EaseIn/Out/InOutBounce and the UI tweeners' bounces.
    static float BounceOut(float t);
    // The enum name ("EaseInOutCubic"); "?" for a value outside the family.
    static const char* Name(Ease ease);
    // Case-insensitive lookup of an enum name; false (and `out` untouched) when unknown.
    static bool FromName(std::string_view name, Ease& out);

private:
    Kind kind_;
};

// Content fields of type Ease take a name (any case) or the enum's number.
template <> struct FieldCodec<Ease> {
    static bool Read(Ease& v, const nlohmann::json& j, LoadContext& ctx);
    static void Remap(Ease&, const CloneMap&) {}
};

}  // namespace dw

// Content fields declared with the bare enum read the same names, from the same table.
template <> struct dw::EnumTraits<dw::Ease::Kind> {
    static const std::vector<std::pair<std::string, int>>& pairs();
};
