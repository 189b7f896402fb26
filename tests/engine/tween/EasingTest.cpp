/*
 * Checks the easing curves, their names and how content fields read them. The curves are tested
 * against known midpoints, against each other as mirrored pairs, and with input outside 0..1. The
 * name tests then go from text to ease and back, directly and through a FieldCodec whose
 * LoadContext counts the errors. The mirror test relies on the enum's order: Linear first, then
 * groups of three as in, out and in-out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/tween/Easing.h"

using namespace dw;

namespace {

// The midpoints can be worked out by hand: EaseOutExpo is 1 - 2^-5 = 0.96875 and EaseInCirc is 1 -
// sqrt(0.75) = 0.1339746.
struct Case {
    Ease ease;
    float half;  // the value at t = 0.5, from the closed forms
};

// Back overshoots by 0.0876975 (c = 1.70158); elastic by 1/64; bounce lands at 0.765625.
const Case kCases[] = {
    {Ease::Linear, 0.5f},
    {Ease::EaseInQuad, 0.25f},         {Ease::EaseOutQuad, 0.75f},        {Ease::EaseInOutQuad, 0.5f},
    {Ease::EaseInCubic, 0.125f},       {Ease::EaseOutCubic, 0.875f},      {Ease::EaseInOutCubic, 0.5f},
    {Ease::EaseInQuart, 0.0625f},      {Ease::EaseOutQuart, 0.9375f},     {Ease::EaseInOutQuart, 0.5f},
    {Ease::EaseInQuint, 0.03125f},     {Ease::EaseOutQuint, 0.96875f},    {Ease::EaseInOutQuint, 0.5f},
    {Ease::EaseInSine, 0.29289322f},   {Ease::EaseOutSine, 0.70710678f},  {Ease::EaseInOutSine, 0.5f},
    {Ease::EaseInExpo, 0.03125f},      {Ease::EaseOutExpo, 0.96875f},     {Ease::EaseInOutExpo, 0.5f},
    {Ease::EaseInCirc, 0.13397460f},   {Ease::EaseOutCirc, 0.86602540f},  {Ease::EaseInOutCirc, 0.5f},
    {Ease::EaseInBack, -0.0876975f},   {Ease::EaseOutBack, 1.0876975f},   {Ease::EaseInOutBack, 0.5f},
    {Ease::EaseInElastic, -0.015625f}, {Ease::EaseOutElastic, 1.015625f}, {Ease::EaseInOutElastic, 0.5f},
    {Ease::EaseInBounce, 0.234375f},   {Ease::EaseOutBounce, 0.765625f},  {Ease::EaseInOutBounce, 0.5f},
};

TEST(Easing, EveryEaseStartsAtZeroPassesItsMidpointAndEndsAtOne) {
    // This checks the number of rows only. Their order is free, since each row carries its own
    // ease.
    static_assert(std::size(kCases) == Ease::kCount, "one case per ease");
    for (const Case& c : kCases) {
        SCOPED_TRACE(Ease::Name(c.ease));
        EXPECT_EQ(Ease::Evaluate(c.ease, 0), 0.0f);
        EXPECT_NEAR(Ease::Evaluate(c.ease, 0.5f), c.half, 2e-6f);
        EXPECT_EQ(Ease::Evaluate(c.ease, 1), 1.0f) << "tweens must land exactly";
    }
}

TEST(Easing, InAndOutMirrorEachOther) {
    // Starting at the first in curve, steps of three land on each in curve; k + 1 is its partner,
    // and the in-out curve at k + 2 is passed over.
    for (int k = Ease::EaseInQuad; k < Ease::kCount; k += 3) {
        const Ease in = Ease::Kind(k), out = Ease::Kind(k + 1);
        SCOPED_TRACE(Ease::Name(in));
        // For the quad pair at t = 0.1, out gives 0.19 and in gives 0.81 at 0.9, and 1 - 0.81 =
        // 0.19. The wider tolerance leaves room for the rounding of 1 - t.
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) EXPECT_NEAR(Ease::Evaluate(out, t), 1 - Ease::Evaluate(in, 1 - t), 2e-5f);
    }
}

TEST(Easing, InputOutsideZeroToOneIsClamped) {
    EXPECT_EQ(Ease::Evaluate(Ease::EaseOutBack, -3), 0.0f);
    EXPECT_EQ(Ease::Evaluate(Ease::EaseInElastic, 7), 1.0f);
    // NAN fails both t < 0 and t > 1, so a plain clamp would let it through into the curve.
    EXPECT_EQ(Ease::Evaluate(Ease::EaseInOutCubic, NAN), 0.0f);
}

TEST(Easing, NamesMatchWhateverTheCase) {
    Ease e = Ease::Linear;
    EXPECT_TRUE(Ease::FromName("easeInOutCubic", e));
    EXPECT_EQ(e, Ease::EaseInOutCubic);
    EXPECT_TRUE(Ease::FromName("LINEAR", e));
    EXPECT_EQ(e, Ease::Linear);
    EXPECT_FALSE(Ease::FromName("easeInOutWobble", e));
    EXPECT_EQ(e, Ease::Linear) << "an unknown name leaves the value";
    for (int k = 0; k < Ease::kCount; ++k) {
        Ease back = Ease::Linear;
        ASSERT_TRUE(Ease::FromName(Ease::Name(Ease::Kind(k)), back));
        EXPECT_EQ(int(Ease::Kind(back)), k);
    }
    EXPECT_EQ(Ease(), Ease::EaseInOutCubic) << "the default ease";
}

TEST(Easing, ContentFieldsReadNamesAndNumbers) {
    LoadContext ctx;
    ctx.file = "level.json";
    Ease e;
    EXPECT_TRUE(FieldCodec<Ease>::Read(e, "easeOutBounce", ctx));
    EXPECT_EQ(e, Ease::EaseOutBounce);
    // A number is taken as the ease's place in the enum, so 0 is Linear.
    EXPECT_TRUE(FieldCodec<Ease>::Read(e, 0, ctx));
    EXPECT_EQ(e, Ease::Linear);
    EXPECT_EQ(ctx.errors, 0);
    // The switch outlives this test. The checks up to where it is turned back on are EXPECTs,
    // which carry on after a failure, so printing does return.
    Log::SetPrintToStderr(false);  // the three errors below are expected
    EXPECT_FALSE(FieldCodec<Ease>::Read(e, "wobbly", ctx));
    EXPECT_FALSE(FieldCodec<Ease>::Read(e, 99, ctx));
    // A JSON boolean must be refused and not converted to 1, which would quietly pick an ease.
    EXPECT_FALSE(FieldCodec<Ease>::Read(e, true, ctx));
    Log::SetPrintToStderr(true);
    EXPECT_EQ(ctx.errors, 3);
    EXPECT_EQ(e, Ease::Linear);
}

}  // namespace
