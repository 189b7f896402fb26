// Every easing pinned at five points inside 0..1: the engine's family and the
// UI tweeners' own methods. Values from the closed forms, so a changed constant,
// a swapped in/out or a second copy of a curve drifting away shows up here.
#include <gtest/gtest.h>

#include <iterator>

#include "engine/tween/Easing.h"
#include "engine/ui/UITweener.h"

using namespace dw;

namespace {

// The points lie evenly around 0.5, so an out row is its in row reversed and taken from 1:
// EaseInQuad gives 0.01 at 0.1 and EaseOutQuad gives 0.99 at 0.9. Points on both sides of the
// middle also cover both halves of the in-out curves.
constexpr float kAt[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
// The table carries seven decimals; float arithmetic adds a few ulps on top.
constexpr float kTolerance = 2e-6f;

// values[i] is the expected result at kAt[i], so changing a point means recomputing that column in
// both tables.
struct EaseRow {
    Ease ease;
    float values[5];
};

// Rows must follow the order of the enum, which the test checks. Results may leave 0..1: the back
// and elastic curves dip below zero or pass one, as EaseOutElastic does with 1.25 at 0.1. A row
// follows from its formula: EaseInOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
const EaseRow kEases[] = {
    {Ease::Linear, {0.1000000f, 0.2500000f, 0.5000000f, 0.7500000f, 0.9000000f}},
    {Ease::EaseInQuad, {0.0100000f, 0.0625000f, 0.2500000f, 0.5625000f, 0.8100000f}},
    {Ease::EaseOutQuad, {0.1900000f, 0.4375000f, 0.7500000f, 0.9375000f, 0.9900000f}},
    {Ease::EaseInOutQuad, {0.0200000f, 0.1250000f, 0.5000000f, 0.8750000f, 0.9800000f}},
    {Ease::EaseInCubic, {0.0010000f, 0.0156250f, 0.1250000f, 0.4218750f, 0.7290000f}},
    {Ease::EaseOutCubic, {0.2710000f, 0.5781250f, 0.8750000f, 0.9843750f, 0.9990000f}},
    {Ease::EaseInOutCubic, {0.0040000f, 0.0625000f, 0.5000000f, 0.9375000f, 0.9960000f}},
    {Ease::EaseInQuart, {0.0001000f, 0.0039062f, 0.0625000f, 0.3164062f, 0.6561000f}},
    {Ease::EaseOutQuart, {0.3439000f, 0.6835938f, 0.9375000f, 0.9960938f, 0.9999000f}},
    {Ease::EaseInOutQuart, {0.0008000f, 0.0312500f, 0.5000000f, 0.9687500f, 0.9992000f}},
    {Ease::EaseInQuint, {0.0000100f, 0.0009766f, 0.0312500f, 0.2373047f, 0.5904900f}},
    {Ease::EaseOutQuint, {0.4095100f, 0.7626953f, 0.9687500f, 0.9990234f, 0.9999900f}},
    {Ease::EaseInOutQuint, {0.0001600f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9998400f}},
    {Ease::EaseInSine, {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {Ease::EaseOutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {Ease::EaseInOutSine, {0.0244717f, 0.1464466f, 0.5000000f, 0.8535534f, 0.9755283f}},
    {Ease::EaseInExpo, {0.0019531f, 0.0055243f, 0.0312500f, 0.1767767f, 0.5000000f}},
    {Ease::EaseOutExpo, {0.5000000f, 0.8232233f, 0.9687500f, 0.9944757f, 0.9980469f}},
    {Ease::EaseInOutExpo, {0.0019531f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9980469f}},
    {Ease::EaseInCirc, {0.0050126f, 0.0317542f, 0.1339746f, 0.3385622f, 0.5641101f}},
    {Ease::EaseOutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
    {Ease::EaseInOutCirc, {0.0101021f, 0.0669873f, 0.5000000f, 0.9330127f, 0.9898979f}},
    {Ease::EaseInBack, {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f, 0.5911720f}},
    {Ease::EaseOutBack, {0.4088280f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0143142f}},
    {Ease::EaseInOutBack, {-0.0375186f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0375186f}},
    {Ease::EaseInElastic, {0.0019531f, -0.0055243f, -0.0156250f, 0.0883883f, -0.2500000f}},
    {Ease::EaseOutElastic, {1.2500000f, 0.9116117f, 1.0156250f, 1.0055243f, 0.9980469f}},
    {Ease::EaseInOutElastic, {0.0003392f, 0.0119694f, 0.5000000f, 0.9880306f, 0.9996608f}},
    {Ease::EaseInBounce, {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f, 0.9243750f}},
    {Ease::EaseOutBounce, {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f, 0.9881250f}},
    {Ease::EaseInOutBounce, {0.0300000f, 0.1171875f, 0.5000000f, 0.8828125f, 0.9700000f}},
};

TEST(EasingTable, EveryEaseMatchesItsClosedFormAtFivePoints) {
    // An ease added without a row stops the build here, and the order check in the loop then
    // catches a row put in the wrong place or listed twice.
    static_assert(std::size(kEases) == Ease::kCount, "one row per ease");
    for (int k = 0; k < Ease::kCount; ++k) {
        const EaseRow& row = kEases[k];
        ASSERT_EQ(int(Ease::Kind(row.ease)), k) << "rows in enum order";
        SCOPED_TRACE(Ease::Name(row.ease));
        // The trace above names the curve and the message names the point, so a failure leads
        // straight to one number in the table.
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(Ease::Evaluate(row.ease, kAt[i]), row.values[i], kTolerance) << "t = " << kAt[i];
    }
}

using Method = UITweener::Method;

struct MethodRow {
    Method method;
    float values[5];
};

// EaseIn, EaseOut and the two bounces repeat the values of the sine and bounce eases. EaseInOut is
// a curve of its own, t - sin(2 pi t) / (2 pi): at 0.25 that is 0.25 - 0.1591549 = 0.0908451,
// where EaseInOutSine gives 0.1464466. Method::Easing has no row, since its result depends on the
// ease passed in. A new method needs a row added by hand, as no count is checked here.
const MethodRow kMethods[] = {
    {Method::Linear, {0.1000000f, 0.2500000f, 0.5000000f, 0.7500000f, 0.9000000f}},
    {Method::EaseIn, {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {Method::EaseOut, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {Method::EaseInOut, {0.0064511f, 0.0908451f, 0.5000000f, 0.9091549f, 0.9935489f}},
    {Method::BounceIn, {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f, 0.9243750f}},
    {Method::BounceOut, {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f, 0.9881250f}},
};

TEST(EasingTable, EveryTweenerMethodMatchesItsClosedFormAtFivePoints) {
    for (const MethodRow& row : kMethods) {
        // The method's number is used as an index, so the name pairs have to stand in enum order
        // for the trace to show the right name.
        SCOPED_TRACE(EnumTraits<Method>::pairs()[size_t(row.method)].first);
        // The ease argument only counts for Method::Easing; a wrong one must not leak into the others.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(UITweener::EvaluateMethod(row.method, Ease::EaseInElastic, kAt[i]), row.values[i], kTolerance)
                << "t = " << kAt[i];
        // The ends are compared exactly, without the tolerance, because sines and cosines in float
        // need not come out at a clean 0 or 1.
        EXPECT_EQ(UITweener::EvaluateMethod(row.method, Ease::EaseInElastic, 0), 0.0f);
        EXPECT_EQ(UITweener::EvaluateMethod(row.method, Ease::EaseInElastic, 1), 1.0f);
        EXPECT_EQ(UITweener::EvaluateMethod(row.method, Ease::EaseInElastic, -2), 0.0f) << "clamped below";
        EXPECT_EQ(UITweener::EvaluateMethod(row.method, Ease::EaseInElastic, 3), 1.0f) << "clamped above";
    }
    // Method::Easing hands over to the family.
    for (int k = 0; k < Ease::kCount; ++k) {
        SCOPED_TRACE(Ease::Name(Ease::Kind(k)));
        // Both sides must agree to the last bit, which holds when the tweener calls the family and
        // would soon fail for a copy of the formulas.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(UITweener::EvaluateMethod(Method::Easing, Ease::Kind(k), kAt[i]), Ease::Evaluate(Ease::Kind(k), kAt[i]));
    }
}

}  // namespace
