/*
 * Passes samples one at a time through two integrators whose states, ic1_ and ic2_, carry over
 * between calls, so samples must arrive in order and each stream needs its own object.
 */
#include "tools/synth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dw::synth {

StateVariableFilter::StateVariableFilter(FilterType type, double q) : type_(type), k_(1.0 / q) {}

double StateVariableFilter::Process(double in, double cutoffHz, double sampleRateHz) {
    if (type_ == FilterType::None) return in;
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 0.45 of it, 19845 Hz at 44100.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * sampleRateHz);
    const double g = std::tan(std::numbers::pi * fc / sampleRateHz);
    const double a1 = 1.0 / (1.0 + g * (g + k_));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type_) {
        case FilterType::LowPass: return v2;
        case FilterType::HighPass: return in - k_ * v1 - v2;
        case FilterType::BandPass: return k_ * v1;
        case FilterType::None: break;
    }
    return in;
}

}  // namespace dw::synth
