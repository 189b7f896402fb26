/*
 * Builds the whole WAV file in memory and hands it to WriteOutputFile in one piece. Values are
 * split into bytes by shifting, which gives little-endian output whatever the machine's own byte
 * order.
 */
#include "tools/synth/WavFile.h"

#include "tools/OutputFile.h"

namespace dw::synth {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The array type admits only four-letter literals; their closing zero is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavFile::Encode(const std::vector<int16_t>& samples, int sampleRateHz, int channels) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    const uint32_t blockAlign = uint32_t(channels) * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts the bytes after this field, the 44-byte header less its first 8 plus the data: 1000
    // samples give 2036.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint32_t(channels));
    Put32(out, uint32_t(sampleRateHz));
    Put32(out, uint32_t(sampleRateHz) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, uint16_t(s));
    return out;
}

bool WavFile::Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRateHz,
                    std::string* error) {
    // Takes the message locally because the caller may pass a null error.
    std::string why;
    if (tools::WriteOutputFile(path, Encode(samples, sampleRateHz), why)) return true;
    if (error) *error = why;
    return false;
}

}  // namespace dw::synth
