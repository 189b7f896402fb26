#pragma once
// Writes 16-bit PCM samples as a RIFF WAV file (the format the engine's clip
// loader reads).
#include <cstdint>
#include <string>
#include <vector>

namespace dw::synth {

class WavFile {
public:
    // The complete file: 44-byte header ("RIFF", "fmt " PCM, "data") and the samples, little-endian.
    static std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int sampleRateHz, int channels = 1);
    // Writes atomically (tools/OutputFile.h), making the folder when missing, so a
    // failed or interrupted write never leaves a half clip. False with *error set on failure.
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRateHz,
                      std::string* error);
};

}  // namespace dw::synth
