// Rendering: clip length, the peak limit, determinism, the loop seam, and the
// voice features a recipe relies on (start offset, pitch, filter, echo, envelope).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SynthTestUtil.h"
#include "tools/synth/Synth.h"

namespace {

using dw::synth::Synth;
using namespace synthtest;

// Renders small recipes in memory and judges the samples by measurement rather than against stored
// waveforms. Inline JSON goes through RecipeFrom to Synth::Render, and the helpers then take a
// peak, a level, a zero-crossing rate or the loop seam over a window given in seconds. Levels are
// often compared as ratios, so that the overall gain cancels out. Where nothing may sound, the
// tests ask for a level of exactly 0, so even one stray sample fails them.
constexpr double kRate = Synth::kSampleRate;

// Rounds to the nearest sample, so a product that lands just under a whole number does not lose
// one. At(0.25) is 11025.
size_t At(double seconds) { return size_t(std::llround(seconds * kRate)); }

TEST(Synth, OutputLengthIsTheRecipesLength) {
    for (double length : {0.01, 0.5, 1.2345, 3.0}) {
        for (bool loop : {false, true}) {
            // The release and the echo run on past the clip's end, and for 0.01 s the echo's delay
            // alone is longer than the clip. The output must still be exactly as long as the
            // recipe says: 1.2345 s is 54441.45, so 54441 samples.
            const auto recipe = RecipeFrom(R"({"length": )" + std::to_string(length) + R"(, "loop": )" +
                                           (loop ? "true" : "false") +
                                           R"(, "voices": [{"wave": "sine", "freq": 440, "envelope": {"release": 0.5},
                                                "echo": {"delay": 0.3, "feedback": 0.5}}]})");
            EXPECT_EQ(Synth::Render(recipe).size(), size_t(std::llround(length * kRate)))
                << "length " << length << " loop " << loop;
        }
    }
}

TEST(Synth, LoudRecipesAreScaledBelowThePeakLimitNotClipped) {
    // The voice gains add up to 11 and the recipe's gain multiplies them by 8, far beyond what 16
    // bits can hold.
    const auto recipe = RecipeFrom(R"({"length": 1, "gain": 8, "voices": [
        {"wave": "square", "freq": 110, "gain": 4},
        {"wave": "saw", "freq": 220, "gain": 4},
        {"wave": "noise", "gain": 3}]})");
    const auto samples = Synth::Render(recipe);
    const int peak = PeakOf(samples);
    EXPECT_LE(peak, PeakLimit());
    // The clip is turned down only as far as needed, so the loudest sample should end at the
    // limit, give or take rounding.
    EXPECT_GE(peak, PeakLimit() - 2);
    // A clipper would flatten many samples against the limit; scaling touches it once or twice.
    int atLimit = 0;
    for (int16_t s : samples) atLimit += std::abs(int(s)) >= PeakLimit() - 1;
    EXPECT_LT(atLimit, 20);
}

TEST(Synth, QuietRecipesKeepTheirLevel) {
    const auto samples = Synth::Render(RecipeFrom(
        R"({"length": 0.5, "gain": 0.5, "voices": [{"wave": "sine", "freq": 440, "gain": 0.4}]})"));
    // The gains multiply, 0.5 * 0.4 = 0.2 of full scale, about 6553. A synth that raised quiet
    // clips to the peak limit would fail here.
    EXPECT_NEAR(PeakOf(samples), 0.2 * 32767, 0.01 * 32767);
}

TEST(Synth, SameRecipeSameSamplesAndTheSeedChangesTheNoise) {
    // The text has no opening brace, so that each recipe below can put its own seed in front of
    // the same voices.
    const std::string body = R"("length": 0.8, "voices": [
        {"wave": "noise", "filter": {"type": "bandpass", "cutoff": {"from": 300, "to": 3000}}},
        {"wave": "pink", "start": 0.2}, {"wave": "brown", "start": 0.4},
        {"wave": "triangle", "freq": {"from": 200, "to": 600}, "vibrato": {"rate": 6, "depth": 1}}]})";
    const auto a = Synth::Render(RecipeFrom(R"({"seed": 7, )" + body));
    const auto b = Synth::Render(RecipeFrom(R"({"seed": 7, )" + body));
    const auto c = Synth::Render(RecipeFrom(R"({"seed": 8, )" + body));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// A drone that does not fit a whole number of periods into the clip: played
// as a one-shot it would click when repeated; as a loop the seam must be smooth.
TEST(Synth, LoopingClipJoinsItsEndToItsStartWithoutAClick) {
    // The saw makes about 130.2 periods in 1.3377 s and the sine about 443.7, so neither ends
    // where it began. The last voice releases until 1.8 s and echoes after that, so it also has
    // sound left over at the seam.
    const std::string voices = R"("voices": [
        {"wave": "saw", "freq": 97.3, "filter": {"type": "lowpass", "cutoff": 900}, "envelope": {"attack": 0.05, "release": 0.05}},
        {"wave": "sine", "freq": 331.7, "gain": 0.5, "envelope": {"attack": 0.05, "release": 0.05}},
        {"wave": "pink", "gain": 0.2, "envelope": {"attack": 0.05, "release": 0.05}},
        {"wave": "triangle", "start": 1.2, "duration": 0.2, "gain": 0.6, "envelope": {"release": 0.4},
         "freq": 660, "echo": {"delay": 0.15, "feedback": 0.4}}]})";
    const auto loop = Synth::Render(RecipeFrom(R"({"length": 1.3377, "loop": true, )" + voices));
    const Seam good = MeasureSeam(loop);
    EXPECT_LE(good.jump, good.typical);

    // The control case: the same voices without looping or a fade at the end stop in mid-sound, so
    // the measure must report a clear jump.
    const auto oneShot = Synth::Render(RecipeFrom(R"({"length": 1.3377, "fadeOut": 0, )" + voices));
    const Seam bad = MeasureSeam(oneShot);
    EXPECT_GT(bad.jump, 3 * bad.typical) << "the seam measure no longer sees a click";
}

TEST(Synth, LoopingClipCarriesItsTailRoundToTheStart) {
    // The tone holds until 0.95 s and releases until 1.35 s, so about 0.35 s of it lies past the
    // end. The loop must add that to its start, while the one-shot drops it and stays silent
    // there.
    const std::string body = R"("length": 1.0, "voices": [{"wave": "sine", "freq": 440, "start": 0.9,
        "duration": 0.05, "envelope": {"release": 0.4}}]})";
    const auto loop = Synth::Render(RecipeFrom(R"({"loop": true, )" + body));
    const auto oneShot = Synth::Render(RecipeFrom(R"({"loop": false, )" + body));
    EXPECT_EQ(RmsOf(oneShot, 0, At(0.2)), 0.0);
    EXPECT_GT(RmsOf(loop, 0, At(0.2)), 500.0);
}

TEST(Synth, VoiceStartsAtItsOffset) {
    const auto s = Synth::Render(RecipeFrom(
        R"({"length": 0.6, "voices": [{"wave": "noise", "start": 0.25, "gain": 0.5}]})"));
    EXPECT_EQ(RmsOf(s, 0, At(0.25)), 0.0);
    // The window opens 10 ms after the start, which leaves room for the onset.
    EXPECT_GT(RmsOf(s, At(0.26), At(0.5)), 1000.0);
}

TEST(Synth, PitchFollowsFrequencySlideAndNotes) {
    const auto steady = Synth::Render(RecipeFrom(R"({"length": 1, "voices": [{"wave": "sine", "freq": 441}]})"));
    // A sine crosses zero twice per period, so 441 Hz gives 882 crossings per second.
    EXPECT_NEAR(CrossingRate(steady, At(0.1), At(0.9)), 882, 10);

    const auto slide = Synth::Render(RecipeFrom(
        R"({"length": 1, "voices": [{"wave": "sine", "freq": {"from": 200, "to": 800, "curve": "exp"}}]})"));
    // The slide follows 200 * 4^t Hz, and each window is compared with the pitch at its middle. At
    // t = 0.05 that is about 214 Hz, or 429 crossings per second. In a 0.1 s window one crossing
    // more or less shifts the rate by 10, hence the wider tolerance.
    EXPECT_NEAR(CrossingRate(slide, At(0.0), At(0.1)), 2 * 200 * std::pow(4.0, 0.05), 25);
    EXPECT_NEAR(CrossingRate(slide, At(0.5), At(0.6)), 2 * 200 * std::pow(4.0, 0.55), 25);
    EXPECT_NEAR(CrossingRate(slide, At(0.9), At(1.0)), 2 * 200 * std::pow(4.0, 0.95), 25);

    const auto contour = Synth::Render(RecipeFrom(R"({"length": 1, "voices": [{"wave": "sine",
        "freq": {"points": [[0, 300], [0.4, 300], [0.5, 900], [1, 900]], "curve": "linear"}}]})"));
    // Both windows keep clear of the ramp between 0.4 and 0.5 s, so each sees one steady pitch.
    EXPECT_NEAR(CrossingRate(contour, At(0.05), At(0.35)), 600, 10);
    EXPECT_NEAR(CrossingRate(contour, At(0.55), At(0.95)), 1800, 10);

    const auto notes = Synth::Render(RecipeFrom(R"({"length": 1, "voices": [{"wave": "sine", "notes": [
        {"at": 0, "len": 0.5, "note": "A4"}, {"at": 0.5, "len": 0.5, "note": "A5"}]}]})"));
    // A5 is an octave above A4, so the rate doubles from 880 to 1760.
    EXPECT_NEAR(CrossingRate(notes, At(0.05), At(0.45)), 880, 15);
    EXPECT_NEAR(CrossingRate(notes, At(0.55), At(0.95)), 1760, 15);
}

TEST(Synth, FiltersShapeTheSpectrum) {
    // Level of a tone after the filter, relative to the same tone unfiltered, between two times.
    auto through = [](double hz, const std::string& filter, double from = 0.2, double to = 0.8) {
        // The JSON stays open after the frequency, so the same tone can be closed as it is or
        // given a filter first.
        const std::string tone = R"({"length": 1, "voices": [{"wave": "sine", "freq": )" + std::to_string(hz);
        const auto plain = Synth::Render(RecipeFrom(tone + "}]}"));
        const auto shaped = Synth::Render(RecipeFrom(tone + R"(, "filter": )" + filter + "}]}"));
        return RmsOf(shaped, At(from), At(to)) / RmsOf(plain, At(from), At(to));
    };
    const std::string low = R"({"type": "lowpass", "cutoff": 500})";
    EXPECT_NEAR(through(100, low), 1.0, 0.05);
    // 4000 Hz is three octaves above the cutoff. A filter that only halved the level per octave
    // would leave about 0.125, well over this bound.
    EXPECT_LT(through(4000, low), 0.03);
    const std::string high = R"({"type": "highpass", "cutoff": 2000})";
    EXPECT_LT(through(100, high), 0.01);
    EXPECT_NEAR(through(8000, high), 1.0, 0.1);
    const std::string band = R"({"type": "bandpass", "cutoff": 1000, "q": 4})";
    EXPECT_NEAR(through(1000, band), 1.0, 0.05);
    // 250 and 4000 Hz lie two octaves below and above the centre, so both sides of the band are
    // checked.
    EXPECT_LT(through(250, band), 0.1);
    EXPECT_LT(through(4000, band), 0.1);
    const std::string closing = R"({"type": "lowpass", "cutoff": {"from": 10000, "to": 200}})";
    // The cutoff sweeps down past the 2000 Hz tone, which must pass at the start of the clip and
    // be nearly gone at its end.
    EXPECT_GT(through(2000, closing, 0.0, 0.1), 0.9);
    EXPECT_LT(through(2000, closing, 0.9, 1.0), 0.05);
}

TEST(Synth, EchoRepeatsTheSoundAfterItsDelay) {
    const auto s = Synth::Render(RecipeFrom(R"({"length": 1, "voices": [{"wave": "sine", "freq": 600,
        "duration": 0.05, "envelope": {"release": 0.01}, "echo": {"delay": 0.3, "feedback": 0.5, "mix": 0.5}}]})"));
    const double first = RmsOf(s, 0, At(0.06));
    // The burst and its release are over by 0.06 s and the first echo comes at 0.3 s, so the gap
    // between must be empty.
    EXPECT_EQ(RmsOf(s, At(0.1), At(0.28)), 0.0);
    // The first repeat has the mix level, 0.5; the second has gone through the feedback once more,
    // 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(RmsOf(s, At(0.3), At(0.36)) / first, 0.5, 0.05);
    EXPECT_NEAR(RmsOf(s, At(0.6), At(0.66)) / first, 0.25, 0.05);
}

TEST(Synth, EnvelopesShapeTheLevel) {
    // The attack peaks at 0.1 s, the decay reaches the sustain level at 0.2 s, and the release
    // runs from 0.7 to 0.9 s.
    const auto adsr = Synth::Render(RecipeFrom(R"({"length": 1, "voices": [{"wave": "sine", "freq": 500,
        "duration": 0.7, "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})"));
    const double sustain = RmsOf(adsr, At(0.3), At(0.6));
    // Full level over a sustain of 0.5 is 2. The window also takes in a little of both slopes,
    // which the tolerance allows for.
    EXPECT_NEAR(RmsOf(adsr, At(0.09), At(0.11)) / sustain, 2.0, 0.15);
    EXPECT_LT(RmsOf(adsr, At(0.85), At(0.9)), sustain * 0.2);
    EXPECT_EQ(RmsOf(adsr, At(0.91), At(1.0)), 0.0);

    const auto points = Synth::Render(RecipeFrom(R"({"length": 1, "voices": [{"wave": "sine", "freq": 500,
        "envelope": {"points": [[0, 0], [0.5, 1], [0.6, 0.25], [0.9, 0]]}}]})"));
    const double top = RmsOf(points, At(0.48), At(0.52));
    // Levels run straight between points: 0.25 s is half-way up to 1, so 0.5; 0.75 s is half-way
    // from 0.25 down to 0, so 0.125.
    EXPECT_NEAR(RmsOf(points, At(0.23), At(0.27)) / top, 0.5, 0.05);
    EXPECT_NEAR(RmsOf(points, At(0.73), At(0.77)) / top, 0.125, 0.03);
    EXPECT_EQ(RmsOf(points, At(0.91), At(1.0)), 0.0);
}

TEST(Synth, TremoloDipsTheLevelAtItsRate) {
    const auto s = Synth::Render(RecipeFrom(R"({"length": 1, "voices": [{"wave": "sine", "freq": 2000,
        "tremolo": {"rate": 4, "depth": 0.8}}]})"));
    // At a rate of 4 one period lasts 0.25 s. The tone of 2000 Hz fits 40 periods into each 20 ms
    // window, so the level there hardly depends on its phase.
    const double top = RmsOf(s, At(0.24), At(0.26));   // whole periods of the tremolo are at full level
    const double dip = RmsOf(s, At(0.365), At(0.385));  // half-way through one, at 1 - depth
    EXPECT_NEAR(dip / top, 0.2, 0.03);
}

TEST(Synth, OneShotEndsInSilence) {
    // A square wave stays at full height between its flips, so the quiet ending must come from the
    // fade and not from the wave's own shape.
    const auto s = Synth::Render(RecipeFrom(
        R"({"length": 0.3, "fadeOut": 0.05, "voices": [{"wave": "square", "freq": 300}]})"));
    EXPECT_EQ(s.back(), 0);
    // The fade covers the last 2205 samples, and these 50 are its final 2 percent or so; the
    // reference window ends before the fade begins at 0.25 s.
    EXPECT_LT(RmsOf(s, s.size() - 50, s.size()), 0.05 * RmsOf(s, 0, At(0.2)));
}

}  // namespace
