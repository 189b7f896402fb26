#pragma once
// One sound source of a voice: a band-limited sine, square, triangle or saw,
// or white, pink or brown noise from a seeded generator, so a recipe always
// renders to the same samples.
#include <cstdint>

#include "tools/synth/SoundRecipe.h"

namespace dw::synth {

class Oscillator {
public:
    // pulseWidth: fraction of a square's period spent high (0.05..0.95).
    Oscillator(Wave wave, uint64_t seed, double pulseWidth = 0.5);

    // The next sample, roughly -1..1, advancing by one sample period at
    // `freqHz` (ignored by noise). sampleRateHz must be the same on every call.
    double Next(double freqHz, double sampleRateHz);

private:
    double WhiteNoise();

    Wave wave_;
    double pulseWidth_;
    double phase_ = 0.0;  // 0..1 through the period
    uint64_t state_;
    double pink_[3] = {0.0, 0.0, 0.0};
    double brown_ = 0.0;
};

}  // namespace dw::synth
