#pragma once
// Renders a sound recipe to 16-bit mono samples at 44.1 kHz. The same recipe
// always gives the same samples; the peak never passes 0.95 of full scale;
// a looping clip wraps every tail round to its start so the seam is smooth.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/synth/SoundRecipe.h"

namespace dw::synth {

class Synth {
public:
    static constexpr int kSampleRate = 44100;   // Hz
    static constexpr double kPeakLimit = 0.95;  // of full scale

    // Samples in the clip: the recipe's length in seconds × 44100, rounded.
    static size_t SampleCount(const SoundRecipe& recipe);
    // The whole clip, SampleCount samples long.
    static std::vector<int16_t> Render(const SoundRecipe& recipe);
};

}  // namespace dw::synth
