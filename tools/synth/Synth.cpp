/*
 * Mixes a recipe in double precision and converts to 16 bits only at the end. Each voice sums its
 * notes into a buffer of its own, runs the echo over that sum and is added to the shared mix,
 * which may grow past the clip's end. Render folds that overhang back to the start for a loop, or
 * else cuts it and fades the end. The master gain follows, and the peak limit comes last because
 * it must see the final levels.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Oscillator.h"
#include "tools/synth/StateVariableFilter.h"

namespace dw::synth {
namespace {

constexpr double kRate = Synth::kSampleRate;
// Every note fades in and out over at least this long, so nothing starts or
// stops with a click whatever its envelope says.
constexpr double kEdgeSeconds = 0.002;
constexpr double kVibratoFadeSeconds = 0.1;
// Echo repeats are followed down to this level, then faded.
constexpr double kEchoFloor = 1e-4;
constexpr double kMaxEchoTailSeconds = 8.0;

// One independent noise stream per voice and per note, from the recipe's seed.
uint64_t DeriveSeed(uint64_t a, uint64_t b) {
    uint64_t x = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    x = (x ^ (x >> 33)) * 0xFF51AFD7ED558CCDull;
    return x ^ (x >> 33);
}

long long ToSamples(double seconds) { return std::llround(seconds * kRate); }

void FadeTail(std::vector<double>& buf, size_t count) {
    count = std::min(count, buf.size());
    for (size_t i = 0; i < count; ++i) buf[buf.size() - 1 - i] *= double(i) / double(count);
}

// Adds into buf, so overlapping notes of a voice sum. The oscillator and filter are made anew for
// each note, so no filter state carries over; buf must already hold offset + length samples.
void RenderNote(const Voice& voice, const Note& note, uint64_t seed, std::vector<double>& buf, size_t offset,
                size_t length) {
    Oscillator osc(voice.wave, seed, voice.pulseWidth);
    StateVariableFilter filter(voice.filter.type, voice.filter.q);
    const double edge = std::max(1.0, kEdgeSeconds * kRate);
    const Vibrato& vib = voice.vibrato;
    const bool vibrato = vib.rate > 0.0 && vib.depth > 0.0;
    const Tremolo& trem = voice.tremolo;
    const bool tremolo = trem.rate > 0.0 && trem.depth > 0.0;
    for (size_t n = 0; n < length; ++n) {
        const double t = double(n) / kRate;
        double freq = note.freq.At(t, note.length);
        if (vibrato) {
            const double fadeIn = std::clamp((t - vib.delay) / kVibratoFadeSeconds, 0.0, 1.0);
            const double semitones = vib.depth * fadeIn * std::sin(2.0 * std::numbers::pi * vib.rate * t);
            // Twelve semitones double the frequency, so a depth of 12 swings between half and
            // twice the note's own pitch.
            freq *= std::exp2(semitones / 12.0);
        }
        double x = osc.Next(freq, kRate);
        if (voice.filter.type != FilterType::None)
            x = filter.Process(x, voice.filter.cutoff.At(t, note.length), kRate);
        // With an edge of 88.2 samples, the first and last samples are silent and sample 44 is at
        // about half level.
        const double ramp = std::min({1.0, double(n) / edge, double(length - 1 - n) / edge});
        double level = voice.envelope.Level(t, note.length) * ramp * note.gain;
        // Starts at full level and dips, so a tremolo never delays the attack.
        if (tremolo) level *= 1.0 - trem.depth * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * trem.rate * t));
        buf[offset + n] += x * level;
    }
}

// Adds the voice into `mix` (growing it as needed).
void RenderVoice(const Voice& voice, uint64_t seed, std::vector<double>& mix) {
    struct Span {
        long long start;
        size_t length;
    };
    std::vector<Span> spans;
    long long first = -1, end = 0;
    for (const Note& note : voice.notes) {
        const long long start = ToSamples(voice.start + note.at);
        const size_t length = size_t(std::ceil(voice.envelope.Length(note.length) * kRate)) + 1;
        spans.push_back({start, length});
        first = first < 0 ? start : std::min(first, start);
        end = std::max(end, start + (long long)length);
    }
    const Echo& echo = voice.echo;
    const bool echoOn = echo.delay > 0.0 && echo.mix > 0.0;
    size_t tail = 0;
    if (echoOn) {
        // Counts repeats until the feedback's powers fall to the floor: 0.5 gives 13.3, rounded up
        // to 14, so a 0.25 s delay needs a 3.5 s tail. At 0.9 it would be 88 repeats and 22 s,
        // which the cap cuts to 8.
        const double repeats = echo.feedback > 0.0 ? std::ceil(std::log(kEchoFloor) / std::log(echo.feedback)) : 1.0;
        tail = size_t(std::min(repeats * echo.delay, kMaxEchoTailSeconds) * kRate);
    }
    std::vector<double> buf(size_t(end - first) + tail, 0.0);
    for (size_t i = 0; i < voice.notes.size(); ++i)
        RenderNote(voice, voice.notes[i], DeriveSeed(seed, i), buf, size_t(spans[i].start - first), spans[i].length);

    if (echoOn) {
        const size_t d = std::max<size_t>(1, size_t(ToSamples(echo.delay)));
        std::vector<double> wet(buf.size(), 0.0);
        // Must run forwards, because wet[i - d] has to hold the earlier repeats already. With
        // feedback 0.5 they come at 1, 0.5, 0.25 and so on, before echo.mix scales them.
        for (size_t i = d; i < buf.size(); ++i) wet[i] = buf[i - d] + echo.feedback * wet[i - d];
        for (size_t i = 0; i < buf.size(); ++i) buf[i] += echo.mix * wet[i];
        FadeTail(buf, size_t(0.005 * kRate));
    }

    const size_t need = size_t(first) + buf.size();
    if (mix.size() < need) mix.resize(need, 0.0);
    for (size_t i = 0; i < buf.size(); ++i) mix[size_t(first) + i] += buf[i] * voice.gain;
}

}  // namespace

size_t Synth::SampleCount(const SoundRecipe& recipe) {
    return size_t(std::max<long long>(1, ToSamples(recipe.length)));
}

std::vector<int16_t> Synth::Render(const SoundRecipe& recipe) {
    const size_t count = SampleCount(recipe);
    std::vector<double> mix(count, 0.0);
    for (size_t i = 0; i < recipe.voices.size(); ++i) RenderVoice(recipe.voices[i], DeriveSeed(recipe.seed, i + 1), mix);

    if (recipe.loop) {
        // What rings past the end belongs to the start of the next pass.
        for (size_t i = count; i < mix.size(); ++i) mix[i % count] += mix[i];
        // Drops everything past the clip, so the fold has to come first; its modulo lets a tail
        // longer than the clip wrap several times.
        mix.resize(count);
    } else {
        mix.resize(count);
        const size_t fade = std::min(count, size_t(ToSamples(recipe.fadeOut)));
        for (size_t i = 0; i < fade; ++i) {
            const double x = double(i) / double(fade);  // 0 at the last sample
            mix[count - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
        }
    }

    double peak = 0.0;
    for (double& v : mix) {
        v *= recipe.gain;
        peak = std::max(peak, std::abs(v));
    }
    // Turns the whole clip down evenly instead of flattening its peaks, and never turns a quiet
    // one up: a peak of 1.9 gives 0.5.
    const double scale = peak > kPeakLimit ? kPeakLimit / peak : 1.0;
    std::vector<int16_t> out(count);
    // 0.95 × 32767 is 31128.65, which would round to 31129 and pass the limit, so the bound is
    // floored to 31128.
    const double limit = std::floor(kPeakLimit * 32767.0);
    for (size_t i = 0; i < count; ++i)
        out[i] = int16_t(std::clamp(std::round(mix[i] * scale * 32767.0), -limit, limit));
    return out;
}

}  // namespace dw::synth
