/*
 * Turns WAV or Ogg Vorbis bytes, or ready-made float frames, into clips held in memory. Load and
 * FromBytes choose a decoder; FromWav and FromOgg check the data, decode it to interleaved 16-bit
 * samples and hand them to FromPcm, which converts them to the output rate and fills in the clip.
 * FromFrames skips all that and stores floats as given. Bad input to the decoders yields one
 * logged error naming the source and a null pointer, not a partial clip. Checks come before the
 * arithmetic that depends on them, so keep their order.
 */
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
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
// Both decoders apply these limits before FromPcm, which divides by the rate and uses it to size
// the resampled buffer.
constexpr int kMinRate = 1000, kMaxRate = 384000;

// Put together byte by byte, so the result depends on neither the host's byte order nor the
// pointer's alignment. Bytes 0x44 0xAC give 0xAC44, which is 44100.
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
    int code = 0;
    // Consulted only when the code is 0xFFFE; a plain PCM header leaves it at its default.
    bool pcmSubformat = true;
};

// The tail of the PCM sub-format GUID in a WAVE_FORMAT_EXTENSIBLE header.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Returns an empty string for a usable format, else the reason. Passing guarantees one or two
// channels and a blockAlign of 2 or 4, which FromWav then divides by.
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
std::vector<int16_t> ToOutputRate(std::vector<int16_t> src, int channels, int rate) {
    // Past this point src must hold at least one whole frame, since frames - 1 is unsigned and
    // would wrap at zero. FromWav and FromOgg turn away sounds with no samples before they get
    // here.
    if (rate == AudioClip::kOutputRate) return src;
    const size_t ch = size_t(channels);
    const size_t frames = src.size() / ch;
    // Source frames per output frame. A file at half the output rate has ratio 0.5, so 100 frames
    // become 200, and output frame 3 reads position 1.5, midway between source frames 1 and 2.
    const double ratio = double(rate) / AudioClip::kOutputRate;
    const auto outFrames = size_t(std::max<long long>(1, std::llround(double(frames) / ratio)));
    std::vector<int16_t> out(outFrames * ch);
    for (size_t j = 0; j < outFrames; ++j) {
        const double pos = double(j) * ratio;
        size_t i0 = size_t(pos);
        if (i0 >= frames) i0 = frames - 1;
        // At the end there is no next frame to blend with, so the last one is held: with 100
        // frames at ratio 0.5, output frame 199 sits at 99.5 and reads frame 99 twice.
        const size_t i1 = std::min(i0 + 1, frames - 1);
        const float t = float(pos - double(i0));
        for (size_t c = 0; c < ch; ++c) {
            const float a = src[i0 * ch + c], b = src[i1 * ch + c];
            out[j * ch + c] = int16_t(std::clamp(std::lround(a + (b - a) * t), -32768L, 32767L));
        }
    }
    return out;
}

// Vorbis reads through these from the bytes in memory.
struct MemoryStream {
    // Borrowed, not copied: the caller's bytes must outlive the decoder. The functions below keep
    // at between 0 and size, which the subtraction in StreamRead depends on.
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

size_t StreamRead(void* into, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    // Follows fread and hands out whole items only: with 10 bytes left and items of 4, at most 2
    // are read and the position moves by 8. Zero tells the decoder the data has ended.
    const size_t n = std::min(count, (m->size - m->at) / size);
    std::memcpy(into, m->data + m->at, n * size);
    m->at += n * size;
    return n;
}

int StreamSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryStream*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->at) : ogg_int64_t(m->size);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const ogg_int64_t to = base + offset;
    // Landing exactly on the end is allowed, because seeking there and asking for the position is
    // how a stream's size is found. A refused seek leaves the position as it was.
    if (to < 0 || to > ogg_int64_t(m->size)) return -1;
    m->at = size_t(to);
    return 0;
}

long StreamTell(void* source) { return long(static_cast<MemoryStream*>(source)->at); }

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, unreflected, over
// the page with its checksum field read as zero.
uint32_t PageChecksum(const uint8_t* page, size_t size) {
    // Built once, on the first call. Entry i is what byte i becomes after eight shift steps, so
    // the loop below handles a byte at a time; entry 1 is the polynomial itself.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // Bytes 22 to 25 hold the stored checksum, which cannot be part of its own sum.
        const uint8_t b = i >= 22 && i < 26 ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) & 0xFF) ^ b];
    }
    return crc;
}

// Walks the Ogg pages: empty when every page is whole and sound and the last
// one ends the stream, else what is wrong. Vorbis itself would quietly skip a
// damaged page, or play a file cut short up to its last whole page; a damaged
// install should be said out loud.
std::string CheckPages(const uint8_t* bytes, size_t size) {
    size_t at = 0;
    int page = 0;
    bool ended = false;
    while (at < size) {
        const size_t left = size - at;
        // Fewer than 4 bytes may remain, so only those are compared. A file ending in "Og" passes
        // here and is then reported as cut short, not as stray bytes.
        if (std::memcmp(bytes + at, "OggS", std::min<size_t>(4, left)) != 0)
            return at == 0 ? "no Ogg page at the start" : "stray bytes after byte " + std::to_string(at);
        if (left < 27) return "the file is cut short in a page header";
        const size_t segments = bytes[at + 26];
        if (left < 27 + segments) return "the file is cut short in a page header";
        size_t body = 0;
        // The segment table holds one length per segment, and their sum is the body size. Two
        // segments of 255 and 10 give a body of 265 and a page of 27 + 2 + 265 = 294 bytes.
        for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        // The header and table are known to fit by now, so the unsigned subtraction cannot wrap.
        if (left - 27 - segments < body) return "the file is cut short in a page";
        const size_t length = 27 + segments + body;
        if (PageChecksum(bytes + at, length) != Read32(bytes + at + 22))
            return "damaged data (page " + std::to_string(page) + " at byte " + std::to_string(at) + " fails its checksum)";
        // Overwritten for each page, so only the last page's end-of-stream flag counts; chained
        // streams may carry earlier ones.
        ended = (bytes[at + 5] & 0x04) != 0;
        at += length;
        ++page;
    }
    return ended ? std::string() : "the file is cut short (no end-of-stream page)";
}

// Takes the negative results of opening, measuring and reading alike, so all three word their
// failures the same way.
std::string VorbisError(long code) {
    switch (code) {
        case OV_ENOTVORBIS: return "no Vorbis audio in the stream";
        case OV_EBADHEADER: return "a broken Vorbis header";
        case OV_EVERSION: return "an unknown Vorbis version";
        case OV_HOLE: return "damaged audio data (a page is missing or corrupt)";
        case OV_EBADLINK: return "damaged audio data (a broken stream link)";
        case OV_EREAD: return "the data cannot be read";
        default: return "the Vorbis decoder failed (code " + std::to_string(code) + ")";
    }
}

std::shared_ptr<Asset> LoadClipResource(const std::string& file, const std::string&) { return AudioClip::Load(file); }

std::shared_ptr<Asset> LoadClipBytes(const std::vector<uint8_t>& bytes, const std::string& name, const std::string&) {
    return AudioClip::FromBytes(bytes.data(), bytes.size(), name);
}

}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromWav(const uint8_t* bytes, size_t size, const std::string& source) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error(source + ": not a usable WAV sound: " + why);
        return nullptr;
    };
    // Twelve bytes cover the two tags and the size between them. That size is not used; the walk
    // below goes by the bytes really present.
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
            // The fields read below end 24 bytes into the chunk: 8 of chunk header plus these 16.
            if (declared < 16 || declared > available) return fail("a broken format chunk");
            fmt.code = Read16(chunk + 8);
            fmt.channels = Read16(chunk + 10);
            fmt.rate = int(Read32(chunk + 12));
            fmt.blockAlign = Read16(chunk + 20);
            fmt.bits = Read16(chunk + 22);
            // The extensible form puts the sub-format GUID at byte 24 of the chunk's body, so 24 +
            // 16 = 40 bytes are needed. Its first two bytes are the real format code, 1 for PCM,
            // and the other 14 must match the fixed tail.
            if (fmt.code == 0xFFFE)
                fmt.pcmSubformat = declared >= 40 && Read16(chunk + 32) == 1 && std::memcmp(chunk + 34, kPcmGuidTail, 14) == 0;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Some writers never fill in the size of a streamed data chunk; take what is there.
            pcm = chunk + 8;
            pcmBytes = std::min(declared, available);
            // With both chunks in hand the rest is ignored. If the data came first, the walk goes
            // on to look for the format.
            if (haveFormat) break;
        }
        // A chunk that claims more than is left has nothing after it to walk to.
        if (declared > available) break;
        // Chunks are padded to an even length that their size leaves out: a 5-byte body moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + declared + (declared & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (const std::string why = CheckFormat(fmt); !why.empty()) return fail(why);
    if (!pcm) return fail("no data chunk");
    // Division drops an incomplete last frame: 10 bytes of stereo make 2 frames. The cap keeps the
    // count within an int.
    const int frames = int(std::min<size_t>(pcmBytes / size_t(fmt.blockAlign), size_t(INT32_MAX / 4)));
    if (frames <= 0) return fail("no samples");

    std::vector<int16_t> samples(size_t(frames) * size_t(fmt.channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(Read16(pcm + i * 2));
    return FromPcm(std::move(samples), fmt.channels, fmt.rate, source);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::vector<int16_t> interleaved, int channels, int rate,
                                              const std::string& source) {
    // Counted before the samples are moved away on the way to ToOutputRate.
    const int frames = int(interleaved.size() / size_t(channels));
    auto clip = std::make_shared<AudioClip>();
    clip->pcm_ = ToOutputRate(std::move(interleaved), channels, rate);
    clip->pcmChannels_ = channels;
    // Two counts are kept: frames_ is the length at the output rate, while samples, frequency and
    // length describe the source. 22050 frames at 44100 Hz report 0.5 seconds whatever the output
    // rate is.
    clip->frames_ = int(clip->pcm_.size() / size_t(channels));
    clip->samples = frames;
    clip->frequency = rate;
    clip->channels = channels;
    clip->length = float(double(frames) / rate);
    clip->name = std::filesystem::u8path(source).stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const uint8_t* bytes, size_t size, const std::string& source) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error(source + ": not a usable Ogg Vorbis sound: " + why);
        return nullptr;
    };
    if (!bytes || size == 0) return fail("the file is empty");
    if (size > kMaxFileBytes) return fail("the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    // Runs before the decoder opens the data, so damage is refused with a byte position instead of
    // being skipped over.
    if (const std::string why = CheckPages(bytes, size); !why.empty()) return fail(why);

    MemoryStream stream{bytes, size};
    // There is no close callback because the bytes belong to the caller and the stream is a local
    // variable.
    const ov_callbacks callbacks{StreamRead, StreamSeek, nullptr, StreamTell};
    OggVorbis_File vf;
    if (const int opened = ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks); opened < 0) return fail(VorbisError(opened));
    // Declared only once opening has succeeded, so every later return, including each failure,
    // releases the decoder's memory.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vf};

    const vorbis_info* info = ov_info(&vf, -1);
    if (!info) return fail("no Vorbis audio in the stream");
    const int channels = info->channels;
    const int rate = int(info->rate);
    // All links are decoded into one buffer described by a single rate and channel count, so each
    // must agree with the first.
    for (int link = 1; link < ov_streams(&vf); ++link) {
        const vorbis_info* other = ov_info(&vf, link);
        if (!other || other->channels != channels || other->rate != info->rate)
            return fail("its chained streams change the channel count or rate");
    }
    if (channels != 1 && channels != 2)
        return fail("only mono or stereo is supported (this file has " + std::to_string(channels) + " channels)");
    if (rate < kMinRate || rate > kMaxRate) return fail("sample rate " + std::to_string(rate) + " Hz is out of range");
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total < 0) return fail(VorbisError(long(total)));
    if (total == 0) return fail("no samples");
    // Held decoded at the mixer's rate: refuse more than the biggest WAV file accepted.
    const double heldBytes = double(total) * AudioClip::kOutputRate / rate * channels * 2;
    // The estimate is made in double, so a huge claimed total cannot overflow it. The second test
    // keeps frame counts within an int.
    if (heldBytes > double(kMaxFileBytes) || total > ogg_int64_t(INT32_MAX / 4)) return fail("too long to hold in memory");

    // Grown as the audio comes rather than sized by the stream's own claim, which a
    // damaged file may inflate; never past that claim, which trims the encoder's padding.
    const size_t wanted = size_t(total) * size_t(channels) * sizeof(int16_t);
    std::vector<int16_t> samples;
    // Reserves at most 4 MB up front; longer sounds grow as decoding goes on.
    samples.reserve(std::min<size_t>(wanted, size_t(1) << 22) / sizeof(int16_t));
    // The decoded bytes are copied straight into int16_t storage, so the decoder must write them
    // in the host's own order.
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    char chunk[1 << 14];
    size_t got = 0;
    while (got < wanted) {
        int link = 0;
        // Asks for signed 2-byte samples. The result is a byte count that may be well below the
        // request, hence the loop.
        const long n = ov_read(&vf, chunk, int(std::min(wanted - got, sizeof(chunk))), bigEndian, 2, 1, &link);
        // An early end is not an error: what has been decoded so far is kept.
        if (n == 0) break;
        if (n < 0) return fail(VorbisError(n));
        // The + 1 rounds up, so an odd byte count still has room: 5 bytes need 3 samples.
        samples.resize((got + size_t(n) + 1) / sizeof(int16_t));
        std::memcpy(reinterpret_cast<char*>(samples.data()) + got, chunk, size_t(n));
        got += size_t(n);
    }
    // Cuts back to whole frames: 10 bytes of stereo are 5 samples, of which 4 are kept.
    samples.resize(got / sizeof(int16_t) / size_t(channels) * size_t(channels));
    if (samples.empty()) return fail("no samples");
    return FromPcm(std::move(samples), channels, rate, source);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const uint8_t* bytes, size_t size, const std::string& source) {
    // Goes by content, as the name may carry no extension. Anything without the Ogg tag goes to
    // FromWav, which logs the error if it is not a WAV either.
    if (bytes && size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) return FromOgg(bytes, size, source);
    return FromWav(bytes, size, source);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file) {
    // Opened at the end so that tellg gives the size, which is checked before any memory is set
    // aside for it.
    std::ifstream in(std::filesystem::u8path(file), std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error(file + ": cannot be opened as a sound");
        return nullptr;
    }
    const std::streamoff end = in.tellg();
    if (end < 0 || size_t(end) > kMaxFileBytes) {
        Log::Error(file + ": not a usable sound: the file is too large or unreadable");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(end));
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        Log::Error(file + ": cannot be read as a sound");
        return nullptr;
    }
    // Unlike FromBytes this goes by the file name: exactly ".ogg" in lower case means Ogg,
    // anything else is read as WAV.
    const bool ogg = std::filesystem::u8path(file).extension() == ".ogg";
    return ogg ? FromOgg(bytes.data(), bytes.size(), file) : FromWav(bytes.data(), bytes.size(), file);
}

std::shared_ptr<AudioClip> AudioClip::FromFrames(std::string name, std::vector<float> interleavedStereo) {
    auto clip = std::make_shared<AudioClip>();
    // An odd count means half a stereo frame at the end, which is dropped.
    if (interleavedStereo.size() % 2) interleavedStereo.pop_back();
    clip->floats_ = std::move(interleavedStereo);
    clip->frames_ = int(clip->floats_.size() / kOutputChannels);
    clip->name = std::move(name);
    clip->samples = clip->frameCount();
    // The frames are taken to be at the output rate already, so nothing is resampled and the
    // length follows from that rate.
    clip->length = float(double(clip->samples) / kOutputRate);
    return clip;
}

void AudioModule::RegisterClipLoader() {
    // Both extensions share one loader because Load picks the decoder itself.
    Resources::RegisterFileLoader(".ogg", LoadClipResource);
    Resources::RegisterFileLoader(".wav", LoadClipResource);
    Resources::RegisterBytesLoader("audio", LoadClipBytes);
}

}  // namespace dw
