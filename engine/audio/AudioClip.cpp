#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/detail/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace dw {
namespace {

// Bigger files are refused rather than risking a huge allocation on bad data.
constexpr size_t kMaxFileBytes = size_t(256) << 20;
constexpr int kMinRate = 1000, kMaxRate = 384000;

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
    int code = 0;
    bool pcmSubformat = true;
};

// The tail of the PCM sub-format GUID in a WAVE_FORMAT_EXTENSIBLE header.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::string CheckFormat(const Format& f) {
    if (f.code != 1 && !(f.code == 0xFFFE && f.pcmSubformat))
        return "only PCM is supported (format code " + std::to_string(f.code) + ")";
    if (f.bits != 16) return "only 16-bit samples are supported (this file has " + std::to_string(f.bits) + ")";
    if (f.channels != 1 && f.channels != 2)
        return "only mono or stereo is supported (this file has " + std::to_string(f.channels) + " channels)";
    if (f.rate < kMinRate || f.rate > kMaxRate) return "sample rate " + std::to_string(f.rate) + " Hz is out of range";
    if (f.blockAlign != f.channels * 2) return "inconsistent block size " + std::to_string(f.blockAlign);
    return {};
}

// 16-bit samples with the file's channel count, at the mixer's rate: as they
// are when the rates agree, else resampled by linear interpolation, which is
// plenty for short game sounds and keeps loading fast.
std::vector<int16_t> ToOutputRate(const uint8_t* pcm, int frames, const Format& f) {
    const size_t ch = size_t(f.channels);
    std::vector<int16_t> src(size_t(frames) * ch);
    for (size_t i = 0; i < src.size(); ++i) src[i] = int16_t(Read16(pcm + i * 2));
    if (f.rate == AudioClip::kOutputRate) return src;

    const double ratio = double(f.rate) / AudioClip::kOutputRate;
    const auto outFrames = size_t(std::max<long long>(1, std::llround(double(frames) / ratio)));
    std::vector<int16_t> out(outFrames * ch);
    for (size_t j = 0; j < outFrames; ++j) {
        const double pos = double(j) * ratio;
        size_t i0 = size_t(pos);
        if (i0 >= size_t(frames)) i0 = size_t(frames) - 1;
        const size_t i1 = std::min(i0 + 1, size_t(frames) - 1);
        const float t = float(pos - double(i0));
        for (size_t c = 0; c < ch; ++c) {
            const float a = src[i0 * ch + c], b = src[i1 * ch + c];
            out[j * ch + c] = int16_t(std::clamp(std::lround(a + (b - a) * t), -32768L, 32767L));
        }
    }
    return out;
}

std::shared_ptr<Asset> LoadWavResource(const std::string& file, const std::string&) { return AudioClip::LoadWav(file); }


}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromWav(const uint8_t* bytes, size_t size, const std::string& source) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error(source + ": not a usable WAV sound: " + why);
        return nullptr;
    };
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");
    if (size > kMaxFileBytes) return fail("the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");

    Format fmt;
    bool haveFormat = false;
    const uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = bytes + at;
        const size_t declared = Read32(chunk + 4);
        const size_t available = size - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (declared < 16 || declared > available) return fail("a broken format chunk");
            fmt.code = Read16(chunk + 8);
            fmt.channels = Read16(chunk + 10);
            fmt.rate = int(Read32(chunk + 12));
            fmt.blockAlign = Read16(chunk + 20);
            fmt.bits = Read16(chunk + 22);
            if (fmt.code == 0xFFFE)
                fmt.pcmSubformat = declared >= 40 && Read16(chunk + 32) == 1 && std::memcmp(chunk + 34, kPcmGuidTail, 14) == 0;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Some writers never fill in the size of a streamed data chunk; take what is there.
            pcm = chunk + 8;
            pcmBytes = std::min(declared, available);
            if (haveFormat) break;
        }
        if (declared > available) break;
        at += 8 + declared + (declared & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (const std::string why = CheckFormat(fmt); !why.empty()) return fail(why);
    if (!pcm) return fail("no data chunk");
    const int frames = int(std::min<size_t>(pcmBytes / size_t(fmt.blockAlign), size_t(INT32_MAX / 4)));
    if (frames <= 0) return fail("no samples");

    auto clip = std::make_shared<AudioClip>();
    clip->pcm_ = ToOutputRate(pcm, frames, fmt);
    clip->pcmChannels_ = fmt.channels;
    clip->frames_ = int(clip->pcm_.size() / size_t(fmt.channels));
    clip->samples = frames;
    clip->frequency = fmt.rate;
    clip->channels = fmt.channels;
    clip->length = float(double(frames) / fmt.rate);
    clip->name = std::filesystem::u8path(source).stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file) {
    std::ifstream in(std::filesystem::u8path(file), std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error(file + ": cannot be opened as a sound");
        return nullptr;
    }
    const std::streamoff end = in.tellg();
    if (end < 0 || size_t(end) > kMaxFileBytes) {
        Log::Error(file + ": not a usable WAV sound: the file is too large or unreadable");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(end));
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        Log::Error(file + ": cannot be read as a sound");
        return nullptr;
    }
    return FromWav(bytes.data(), bytes.size(), file);
}

std::shared_ptr<AudioClip> AudioClip::FromFrames(std::string name, std::vector<float> interleavedStereo) {
    auto clip = std::make_shared<AudioClip>();
    if (interleavedStereo.size() % 2) interleavedStereo.pop_back();
    clip->floats_ = std::move(interleavedStereo);
    clip->frames_ = int(clip->floats_.size() / kOutputChannels);
    clip->name = std::move(name);
    clip->samples = clip->frameCount();
    clip->length = float(double(clip->samples) / kOutputRate);
    return clip;
}

void AudioModule::RegisterClipLoader() { Resources::RegisterFileLoader(".wav", LoadWavResource); }

}  // namespace dw
