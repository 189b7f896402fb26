#pragma once
// Writes small WAV files for the audio tests, also deliberately broken ones.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dwtest {

struct WavFormat {
    int rate = 44100;
    int channels = 1;
    int bits = 16;
    int formatCode = 1;  // 1 = PCM
};

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t((v >> 8) & 0xFF));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

// `samples` are interleaved; they are written with format.bits per sample (16 or 8 or 24, for the bad cases).
inline std::vector<uint8_t> EncodeWav(const WavFormat& format, const std::vector<int16_t>& samples) {
    const int bytesPer = format.bits / 8;
    const uint32_t dataBytes = uint32_t(samples.size()) * uint32_t(bytesPer);
    const uint32_t blockAlign = uint32_t(format.channels * bytesPer);
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 4 + 8 + 16 + 8 + 12 + 8 + dataBytes);
    PutTag(b, "WAVE");
    // An unknown chunk first: readers must skip what they do not know.
    PutTag(b, "LIST");
    Put32(b, 4);
    PutTag(b, "INFO");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, uint32_t(format.formatCode));
    Put16(b, uint32_t(format.channels));
    Put32(b, uint32_t(format.rate));
    Put32(b, uint32_t(format.rate) * blockAlign);
    Put16(b, blockAlign);
    Put16(b, uint32_t(format.bits));
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (int16_t s : samples) {
        if (bytesPer == 1) b.push_back(uint8_t((s >> 8) + 128));
        else if (bytesPer == 3) { b.push_back(0); Put16(b, uint16_t(s)); }
        else Put16(b, uint16_t(s));
    }
    return b;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A mono 16-bit file of `frames` frames, every sample = value.
inline void WriteConstantWav(const std::filesystem::path& path, int rate, int frames, int16_t value = 8192) {
    WavFormat format;
    format.rate = rate;
    WriteFile(path, EncodeWav(format, std::vector<int16_t>(size_t(frames), value)));
}

}  // namespace dwtest
