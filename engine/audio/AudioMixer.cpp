/*
 * Keeps voices in a slot array with a free list and sums the playing ones into a float buffer.
 * Acquire and Release hand slots out and take them back, and Find turns an id into a voice only
 * while the slot is in use and its generation matches. Mix lets MixVoice add the voices one by
 * one, each resuming at its stored position. Voice pointers point into the slot vector, so an
 * Acquire that grows it invalidates those taken before.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace dw {

VoiceId AudioMixer::Acquire() {
    int index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = int(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[size_t(index)];
    s.used = true;
    s.voice = Voice{};
    ++active_;
    return {index, s.generation};
}

void AudioMixer::Release(VoiceId id) {
    if (!Find(id)) return;
    Slot& s = slots_[size_t(id.index)];
    s.voice = Voice{};
    s.used = false;
    // Makes the ids handed out for this use of the slot stale, so Find rejects them even after the
    // slot is taken again.
    ++s.generation;
    free_.push_back(id.index);
    --active_;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id.index < 0 || id.index >= int(slots_.size())) return nullptr;
    Slot& s = slots_[size_t(id.index)];
    return s.used && s.generation == id.generation ? &s.voice : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

void AudioMixer::Clear() {
    for (int i = 0; i < int(slots_.size()); ++i)
        if (slots_[size_t(i)].used) Release({i, slots_[size_t(i)].generation});
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (Slot& s : slots_)
        if (s.used && s.voice.playing) MixVoice(s.voice, out, frames);
    // Clamping waits until the voices are summed: 0.8 and 0.7 give 1.0, but 0.8, 0.7 and -0.9 give
    // 0.6.
    for (size_t i = 0, n = size_t(frames) * 2; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    if (!v.playing) return;
    const AudioClip* clip = v.clip.get();
    const int n = clip ? clip->frameCount() : 0;
    if (n <= 0) {
        v.playing = false;
        v.ended = true;
        v.position = 0;
        return;
    }
    const float g = v.gain;
    const double step = v.pitch > 0 ? double(v.pitch) : 1.0;
    double pos = v.position < 0 ? 0 : v.position;
    int i = 0;
    while (i < frames) {
        if (pos >= n) {
            if (!v.loop) {
                v.playing = false;
                v.ended = true;
                v.position = 0;
                return;
            }
            // The overshoot carries into the next round: with n = 100, a position of 101.5 goes on
            // at 1.5.
            pos = std::fmod(pos, double(n));
        }
        // Frames left before the position passes the clip's end.
        const double untilEnd = std::ceil((double(n) - pos) / step);
        // With n = 10, pos = 8.5 and step = 0.5 the run is 3 frames, read at 8.5, 9.0 and 9.5. The
        // minimum of 1 keeps the loop moving.
        const int run = int(std::min<double>(frames - i, std::max(1.0, untilEnd)));
        float* o = out + size_t(i) * 2;
        if (step == 1.0 && pos == std::floor(pos)) {
            const int first = int(pos);
            for (int k = 0; k < run; ++k) {
                const AudioClip::Frame f = clip->frame(first + k);
                o[k * 2] += g * f.left;
                o[k * 2 + 1] += g * f.right;
            }
            pos += run;
        } else {
            for (int k = 0; k < run; ++k) {
                int a = int(pos);
                if (a >= n) a = n - 1;  // rounding at the very end of a run
                int b = a + 1;
                // A looping voice blends its last frame into its first, so the seam has no jump;
                // others hold the last frame.
                if (b >= n) b = v.loop ? 0 : a;
                const float t = float(pos - double(a));
                const AudioClip::Frame sa = clip->frame(a), sb = clip->frame(b);
                o[k * 2] += g * (sa.left + (sb.left - sa.left) * t);
                o[k * 2 + 1] += g * (sa.right + (sb.right - sa.right) * t);
                pos += step;
            }
        }
        i += run;
    }
    // Catches a clip that runs out exactly with the buffer, so it counts as ended now and not one
    // Mix later.
    if (pos >= n && !v.loop) {
        v.playing = false;
        v.ended = true;
        v.position = 0;
        return;
    }
    v.position = v.loop && pos >= n ? std::fmod(pos, double(n)) : pos;
}

}  // namespace dw
