#pragma once
// A resonant low-, high- or band-pass filter whose cutoff may change every
// sample (the trapezoidal state-variable form stays stable while it slides).
#include "tools/synth/SoundRecipe.h"

namespace dw::synth {

class StateVariableFilter {
public:
    // q: resonance, 0.707 is flat; the band-pass peaks at unity gain.
    StateVariableFilter(FilterType type, double q);

    // Filters one sample with the cutoff at `cutoffHz` (clamped below Nyquist).
    double Process(double in, double cutoffHz, double sampleRateHz);

private:
    FilterType type_;
    double k_;  // 1 / q
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace dw::synth
