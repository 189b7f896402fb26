#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dw::synth {
namespace {

// Smooths the jump of a saw or square over the two samples around it, which
// keeps high notes from turning into a harsh, aliased buzz.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

uint64_t SplitMix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

Oscillator::Oscillator(Wave wave, uint64_t seed, double pulseWidth)
    : wave_(wave), pulseWidth_(pulseWidth), state_(SplitMix64(seed) | 1u) {}

double Oscillator::WhiteNoise() {
    // xorshift64*: tiny, fast and the same on every platform.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    return double(r >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

double Oscillator::Next(double freqHz, double sampleRateHz) {
    const double dt = std::clamp(freqHz / sampleRateHz, 0.0, 0.5);
    const double t = phase_;
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Wave::Triangle: {
            // Starts at 0 going up, like the sine.
            double u = t + 0.25;
            if (u >= 1.0) u -= 1.0;
            out = 1.0 - 4.0 * std::abs(u - 0.5);
            break;
        }
        case Wave::Saw:
            out = 2.0 * t - 1.0 - PolyBlep(t, dt);
            break;
        case Wave::Square: {
            out = t < pulseWidth_ ? 1.0 : -1.0;
            out += PolyBlep(t, dt);
            double u = t + 1.0 - pulseWidth_;
            if (u >= 1.0) u -= 1.0;
            out -= PolyBlep(u, dt);
            out -= 2.0 * pulseWidth_ - 1.0;  // narrow pulses would otherwise carry DC
            break;
        }
        case Wave::Noise:
            out = WhiteNoise();
            break;
        case Wave::Pink: {
            // Three leaky integrators spread over the octaves give a -3 dB/octave slope.
            const double w = WhiteNoise();
            pink_[0] = 0.99765 * pink_[0] + w * 0.0990460;
            pink_[1] = 0.96300 * pink_[1] + w * 0.2965164;
            pink_[2] = 0.57000 * pink_[2] + w * 1.0526913;
            out = (pink_[0] + pink_[1] + pink_[2] + w * 0.1848) * 0.25;
            break;
        }
        case Wave::Brown: {
            // A leaky integral of white noise: a soft rumble without drifting off.
            brown_ = (brown_ + 0.02 * WhiteNoise()) / 1.02;
            out = brown_ * 3.5;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
}

}  // namespace dw::synth
