#pragma once
// Sums many playing voices into one stereo stream at 44,100 Hz. A voice is a
// clip with a play position, a gain and a playback rate. The mixer itself is
// not thread-aware: AudioOutput guards it with the audio device's lock, so
// this class can also be used (and tested) on its own.
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

class AudioClip;

// Names a voice slot; a slot reused later gets a new generation, so an old id never reaches it.
struct VoiceId {
    int index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
    bool operator==(const VoiceId&) const = default;
};

class AudioMixer {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // frames at 44,100 Hz from the clip's start
        float gain = 1;       // 0 = silent
        float pitch = 1;      // playback rate, > 0
        bool loop = false;
        bool playing = false;  // being mixed (false while paused or stopped)
        bool ended = false;    // set by the mixer when a non-looping voice ran out (position back to 0)
        bool releaseWhenEnded = false;  // one-shots: the owner of the mixer frees them
    };

    // A fresh, silent voice.
    VoiceId Acquire();
    void Release(VoiceId id);
    // nullptr for an id that was released.
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Clear();
    int activeCount() const { return active_; }
    // Calls fn(id, voice) for every voice in use.
    template <class F> void ForEach(F&& fn) {
        for (int i = 0; i < int(slots_.size()); ++i)
            if (slots_[size_t(i)].used) fn(VoiceId{i, slots_[size_t(i)].generation}, slots_[size_t(i)].voice);
    }

    // Overwrites `out` with `frames` interleaved stereo frames of every playing
    // voice summed, clamped to [-1, 1], and advances the voices.
    void Mix(float* out, int frames);
    // Adds one voice's next `frames` frames into `out` (interleaved stereo) and
    // advances it: looping voices wrap, others stop at the clip's end.
    static void MixVoice(Voice& voice, float* out, int frames);

private:
    struct Slot {
        Voice voice;
        uint32_t generation = 0;
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::vector<int> free_;
    int active_ = 0;
};

}  // namespace dw
