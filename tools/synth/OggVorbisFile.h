#pragma once
// Writes 16-bit samples as an Ogg Vorbis file, the compressed form the game
// ships its sounds in (the engine's clip loader decodes it back to 16-bit).
// The same samples always give the same bytes: the stream's serial number is
// fixed and the encoder has no other source of variation.
#include <cstdint>
#include <string>
#include <vector>

namespace dw::synth {

class OggVorbisFile {
public:
    // Vorbis's variable-bit-rate quality, -0.1 (smallest) to 1 (best). At 0.5 the
    // game's sounds take a ninth of their WAV size, their loudness stays within a
    // decibel all through, and nothing is added where they are quiet.
    static constexpr float kQuality = 0.5f;

    // The complete file; empty with *error set when the encoder refuses the format
    // (1 to 8 channels, a rate Vorbis supports) or there are no samples.
    static std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int sampleRateHz, int channels,
                                       float quality, std::string* error);
    // Encodes mono samples at kQuality and writes atomically (tools/OutputFile.h). False with *error set.
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRateHz,
                      std::string* error);
};

}  // namespace dw::synth
