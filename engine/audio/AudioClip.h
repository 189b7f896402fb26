#pragma once
// A sound loaded into memory: decoded from a 16-bit PCM WAV file (mono or
// stereo, any rate) and resampled once, at load, to the mixer's format of
// 44,100 Hz interleaved stereo floats. Registered as the resource store's
// loader for ".wav", so Resources::Load<AudioClip>("Audios/welding") works.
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
    // Reads and decodes a WAV file; the clip is named after the file's base name.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& file);
    // A clip made in code from interleaved stereo frames at kOutputRate.
    static std::shared_ptr<AudioClip> FromFrames(std::string name, std::vector<float> interleavedStereo);

    // Duration in seconds.
    float length = 0;
    // As the source was recorded: sample frames, frames per second (Hz), channels.
    int samples = 0;
    int frequency = kOutputRate;
    int channels = kOutputChannels;

    // The converted sound: frameCount() frames of kOutputChannels floats in [-1, 1].
    const float* data() const { return data_.data(); }
    int frameCount() const { return int(data_.size() / kOutputChannels); }

private:
    std::vector<float> data_;
};

}  // namespace dw
