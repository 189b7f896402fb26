#pragma once
// A sound loaded into memory: decoded from an Ogg Vorbis file (how the game
// ships its sounds) or a 16-bit PCM WAV file (mono or stereo, any rate) and
// held as 16-bit samples with its own channel count, resampled at load to the
// mixer's rate of 44,100 Hz where it differs (the game's own sounds are made
// at that rate, so they are held as decoded). Registered as the resource
// store's loader for ".ogg" and ".wav" (".ogg" first where a folder holds
// both) and for bundle entries of kind "audio", so
// Resources::Load<AudioClip>("Audios/welding") works.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace dw {

class AudioClip : public Asset {
public:
    // The mixer's format, which every clip is converted to.
    static constexpr int kOutputRate = 44100;  // frames per second
    static constexpr int kOutputChannels = 2;

    ~AudioClip() override;

    // Decodes WAV bytes; `source` names the file in the error line. nullptr
    // (with one error line) for anything but 16-bit PCM mono or stereo.
    static std::shared_ptr<AudioClip> FromWav(const uint8_t* bytes, size_t size, const std::string& source);
    // Decodes Ogg Vorbis bytes, mono or stereo, any rate; nullptr with one error line
    // naming `source` for anything else, a damaged stream or a file cut short.
    static std::shared_ptr<AudioClip> FromOgg(const uint8_t* bytes, size_t size, const std::string& source);
    // Either of the two, told apart by the bytes themselves ("OggS" or "RIFF").
    static std::shared_ptr<AudioClip> FromBytes(const uint8_t* bytes, size_t size, const std::string& source);
    // Reads and decodes a sound file: ".ogg" as Ogg Vorbis, anything else as WAV.
    // The clip is named after the file's base name.
    static std::shared_ptr<AudioClip> Load(const std::string& file);
    // A clip made in code from interleaved stereo frames at kOutputRate.
    static std::shared_ptr<AudioClip> FromFrames(std::string name, std::vector<float> interleavedStereo);

    // Duration in seconds.
    float length = 0;
    // As the source was recorded: sample frames, frames per second (Hz), channels.
    int samples = 0;
    int frequency = kOutputRate;
    int channels = kOutputChannels;

    struct Frame {
        float left = 0, right = 0;  // in [-1, 1]
    };
    // Frame `i` (0 <= i < frameCount()) at kOutputRate; a mono sound gives both sides the same.
    Frame frame(int i) const {
        if (!pcm_.empty()) {
            const int16_t* p = pcm_.data() + size_t(i) * size_t(pcmChannels_);
            const float l = float(p[0]) * (1.0f / 32768.0f);
            return {l, pcmChannels_ == 2 ? float(p[1]) * (1.0f / 32768.0f) : l};
        }
        return {floats_[size_t(i) * 2], floats_[size_t(i) * 2 + 1]};
    }
    int frameCount() const { return frames_; }
    // Memory the samples take.
    size_t bytesHeld() const { return pcm_.size() * sizeof(int16_t) + floats_.size() * sizeof(float); }

private:
    static std::shared_ptr<AudioClip> FromPcm(std::vector<int16_t> interleaved, int channels, int rate,
                                              const std::string& source);

    std::vector<int16_t> pcm_;  // from a file: interleaved, pcmChannels_ per frame
    int pcmChannels_ = 1;
    std::vector<float> floats_;  // made in code: interleaved stereo
    int frames_ = 0;
};

}  // namespace dw
