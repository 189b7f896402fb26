#pragma once
// Helpers shared by the synth tests: recipes from inline JSON, sample
// statistics and the loop seam measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/SoundRecipe.h"
#include "tools/synth/Synth.h"

namespace synthtest {

inline dw::synth::SoundRecipe RecipeFrom(const std::string& json) {
    std::string error;
    auto r = dw::synth::SoundRecipe::Parse(json, "test.json", &error);
    EXPECT_TRUE(r.has_value()) << error;
    return r.value_or(dw::synth::SoundRecipe{});
}

inline int PeakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

inline double RmsOf(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

// The largest sample value the synth may write: 0.95 of full scale.
inline int PeakLimit() { return int(std::floor(dw::synth::Synth::kPeakLimit * 32767.0)); }

struct Seam {
    double jump = 0;     // |first - last| in sample units
    double typical = 0;  // what a click has to stand out from
};

// A click at the loop point is a jump from the last sample to the first that
// the clip's own motion would not make: compare it with the 99th percentile
// of neighbouring steps (and four times the average step, for very smooth clips).
inline Seam MeasureSeam(const std::vector<int16_t>& s) {
    Seam seam;
    if (s.size() < 3) return seam;
    std::vector<double> steps;
    steps.reserve(s.size());
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        steps.push_back(std::abs(double(s[i]) - s[i - 1]));
        sum += steps.back();
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const double p99 = steps[steps.size() * 99 / 100];
    seam.typical = std::max(p99, 4.0 * sum / double(steps.size())) + 2.0;
    seam.jump = std::abs(double(s.front()) - s.back());
    return seam;
}

// Zero crossings per second in [from, to): twice the frequency of a pure tone.
inline double CrossingRate(const std::vector<int16_t>& s, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings * double(dw::synth::Synth::kSampleRate) / double(to - from);
}

}  // namespace synthtest
