// Ogg Vorbis clips, encoded by the synth's encoder (the one the build ships
// sounds through) into real files and loaded through the resource store: they
// decode close to their source at their own rate and channel count, a damaged
// file is one error line and no clip, and they mix as their WAV twins do.
#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "TestWav.h"
#include "engine/app/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "tools/synth/OggVorbisFile.h"

using namespace dw;
using dw::synth::OggVorbisFile;
using dwtest::EncodeWav;
using dwtest::WavFormat;
using dwtest::WriteFile;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Something like the synth's sounds: two tones sliding, a little noise, an
// attack and a decay; in stereo the right side is another tone.
std::vector<int16_t> SynthLike(int rate, int channels, int frames, uint32_t seed = 1) {
    std::vector<int16_t> s(size_t(frames) * size_t(channels));
    uint32_t noise = seed;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double envelope = std::min(1.0, t / 0.01) * std::exp(-2.0 * t);
        for (int c = 0; c < channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const double n = double(int32_t(noise >> 8) - (1 << 23)) / double(1 << 23);
            const double f = c == 0 ? 330 + 200 * t : 523;
            const double v = 0.5 * std::sin(2 * kPi * f * t) + 0.2 * std::sin(2 * kPi * 3 * f * t) + 0.01 * n;
            s[size_t(i) * size_t(channels) + size_t(c)] = int16_t(std::lround(v * envelope * 32767 * 0.9));
        }
    }
    return s;
}

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int rate, int channels) {
    std::string error;
    auto bytes = OggVorbisFile::Encode(samples, rate, channels, OggVorbisFile::kQuality, &error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int rate, int channels) {
    WavFormat f;
    f.rate = rate;
    f.channels = channels;
    return EncodeWav(f, samples);
}

// RMS of the difference between two clips over all frames and both sides, in full scale.
double RmsDifference(const AudioClip& a, const AudioClip& b) {
    double sum = 0;
    for (int i = 0; i < a.frameCount(); ++i) {
        const AudioClip::Frame x = a.frame(i), y = b.frame(i);
        sum += (x.left - y.left) * (x.left - y.left) + (x.right - y.right) * (x.right - y.right);
    }
    return std::sqrt(sum / (2.0 * a.frameCount()));
}

double Rms(const AudioClip& a) {
    double sum = 0;
    for (int i = 0; i < a.frameCount(); ++i) sum += a.frame(i).left * a.frame(i).left + a.frame(i).right * a.frame(i).right;
    return std::sqrt(sum / (2.0 * a.frameCount()));
}

class OggClips : public ::testing::Test {
protected:
    void SetUp() override {
        root = h.dataDir() + "/res";
        Resources::SetSearchRoots({root});
    }
    void TearDown() override { Resources::SetSearchRoots({}); }
    Harness h;
    std::string root;
};

struct FormatCase {
    int rate;
    int channels;
    int frames;
};

TEST_F(OggClips, DecodeCloseToTheSourceAtItsOwnRateAndChannelCount) {
    const FormatCase cases[] = {{44100, 1, 44100}, {44100, 2, 30000}, {48000, 2, 24000}, {22050, 1, 11025}, {44100, 1, 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " + std::to_string(c.frames));
        const auto source = SynthLike(c.rate, c.channels, c.frames);
        WriteFile(root + "/Audios/tone.ogg", EncodeOgg(source, c.rate, c.channels));
        // The same samples uncompressed, through the same resampling: what the Ogg should sound like.
        WriteFile(root + "/Audios/exact.wav", Wav(source, c.rate, c.channels));
        Resources::ClearCache();
        h.ClearLog();

        auto clip = Resources::Load<AudioClip>("Audios/tone");
        auto exact = Resources::Load<AudioClip>("Audios/exact");
        ASSERT_NE(clip, nullptr);
        ASSERT_NE(exact, nullptr);
        EXPECT_TRUE(h.log().empty());
        EXPECT_EQ(clip->name, "tone");
        EXPECT_EQ(clip->samples, c.frames) << "every frame, no encoder padding";
        EXPECT_EQ(clip->frequency, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_NEAR(clip->length, double(c.frames) / c.rate, 1e-6);
        ASSERT_EQ(clip->frameCount(), exact->frameCount());
        EXPECT_EQ(clip->bytesHeld(), size_t(clip->frameCount()) * size_t(c.channels) * 2) << "held as 16-bit samples";

        // Tones keep their waveform through the codec: 26 dB and more above the error
        // (about 37 dB for the longer cases here).
        const double error = RmsDifference(*clip, *exact);
        EXPECT_LT(error, 0.05 * Rms(*exact)) << "the error is small beside the sound itself";
        // Not silence, not a different sound that happens to be quiet.
        EXPECT_GT(Rms(*clip), 0.5 * Rms(*exact));
    }
}

TEST_F(OggClips, AStereoFileKeepsItsSidesApart) {
    // Left a tone, right silent: the decoder must not mix them.
    std::vector<int16_t> s;
    for (int i = 0; i < 20000; ++i) {
        s.push_back(int16_t(std::lround(16000 * std::sin(2 * kPi * 440 * i / 44100.0))));
        s.push_back(0);
    }
    WriteFile(root + "/Audios/left.ogg", EncodeOgg(s, 44100, 2));
    auto clip = Resources::Load<AudioClip>("Audios/left");
    ASSERT_NE(clip, nullptr);
    double left = 0, right = 0;
    for (int i = 0; i < clip->frameCount(); ++i) {
        left += std::abs(clip->frame(i).left);
        right += std::abs(clip->frame(i).right);
    }
    EXPECT_GT(left, 100 * right);
}

TEST_F(OggClips, AnOggIsPreferredToAWavOfTheSameNameButAnEarlierFolderWins) {
    const auto tone = SynthLike(44100, 1, 4410);
    const std::vector<int16_t> quiet(4410, 0);
    // The same folder holds both: the Ogg is the one loaded.
    WriteFile(root + "/Audios/both.ogg", EncodeOgg(tone, 44100, 1));
    WriteFile(root + "/Audios/both.wav", Wav(quiet, 44100, 1));
    auto both = Resources::Load<AudioClip>("Audios/both");
    ASSERT_NE(both, nullptr);
    EXPECT_GT(Rms(*both), 0.05);

    // A content folder searched first may replace a shipped Ogg with a WAV.
    const std::string override = h.dataDir() + "/override";
    WriteFile(override + "/Audios/both.wav", Wav(quiet, 44100, 1));
    Resources::SetSearchRoots({override, root});
    Resources::ClearCache();
    auto replaced = Resources::Load<AudioClip>("Audios/both");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(Rms(*replaced), 0.0);
}

TEST_F(OggClips, ABundleEntryOfKindAudioIsEitherFormat) {
    const auto tone = SynthLike(44100, 1, 4410);
    const auto ogg = EncodeOgg(tone, 44100, 1);
    const auto wav = Wav(tone, 44100, 1);
    auto fromOgg = std::dynamic_pointer_cast<AudioClip>(Resources::LoadFromBytes("audio", ogg, "Audios/beep"));
    auto fromWav = std::dynamic_pointer_cast<AudioClip>(Resources::LoadFromBytes("audio", wav, "Audios/beep"));
    ASSERT_NE(fromOgg, nullptr);
    ASSERT_NE(fromWav, nullptr);
    EXPECT_EQ(fromOgg->name, "beep");
    ASSERT_EQ(fromOgg->frameCount(), fromWav->frameCount());
    EXPECT_LT(RmsDifference(*fromOgg, *fromWav), 0.1 * Rms(*fromWav));

    h.ClearLog();
    const std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 1, 2, 3};
    EXPECT_EQ(Resources::LoadFromBytes("audio", junk, "Audios/junk"), nullptr);
    ASSERT_EQ(h.log().size(), 1u);
    EXPECT_NE(h.log()[0].message.find("Audios/junk"), std::string::npos) << h.log()[0].message;
}

// One whole, well-formed Ogg page (checksum and all) carrying `packet`.
std::vector<uint8_t> OggOf(const std::string& packet) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    ogg_packet p{};
    std::vector<uint8_t> data(packet.begin(), packet.end());
    p.packet = data.data();
    p.bytes = long(data.size());
    p.b_o_s = 1;
    p.e_o_s = 1;
    ogg_stream_packetin(&stream, &p);
    std::vector<uint8_t> out;
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
    ogg_stream_clear(&stream);
    return out;
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;  // part of the error line
};

TEST_F(OggClips, DamagedFilesAreOneErrorNamingTheFileAndNoClip) {
    const auto good = EncodeOgg(SynthLike(44100, 1, 20000), 44100, 1);
    ASSERT_GT(good.size(), 4000u);
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    auto flipped = [&](size_t at) {
        auto b = good;
        b[at] ^= 0x5A;
        return b;
    };
    // Where the audio pages start: after the three header packets' pages.
    const std::string text = "this is not a sound at all";
    const std::vector<BadCase> cases = {
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "no Ogg page"},
        {"empty", {}, "empty"},
        {"a_wav_named_ogg", Wav(std::vector<int16_t>(100, 3), 44100, 1), "no Ogg page"},
        {"cut_in_first_page", cut(20), "cut short"},
        {"cut_in_the_headers", cut(200), "cut short"},
        {"cut_in_half", cut(good.size() / 2), "cut short"},
        {"last_byte_missing", cut(good.size() - 1), "cut short"},
        {"junk_after_the_end", [&] { auto b = good; b.insert(b.end(), {'j', 'u', 'n', 'k'}); return b; }(), "stray bytes"},
        {"damaged_header_page", flipped(40), "page 0 at byte 0 fails its checksum"},
        {"damaged_audio_page", flipped(good.size() * 3 / 4), "fails its checksum"},
        {"not_vorbis", OggOf("OpusHead\x01\x01"), "no Vorbis audio"},
        {"surround", EncodeOgg(std::vector<int16_t>(3 * 4000, 100), 44100, 3), "mono or stereo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.ClearLog();
        WriteFile(root + "/Audios/" + c.name + ".ogg", c.bytes);
        EXPECT_EQ(Resources::Load<AudioClip>(std::string("Audios/") + c.name), nullptr);
        ASSERT_EQ(h.log().size(), 1u);
        EXPECT_EQ(h.log()[0].type, LogType::Error);
        EXPECT_NE(h.log()[0].message.find(std::string(c.name) + ".ogg"), std::string::npos) << h.log()[0].message;
        EXPECT_NE(h.log()[0].message.find(c.why), std::string::npos) << h.log()[0].message;
    }
}

// Puts right the checksum of every page, so damage inside a page reaches the decoder itself.
void ResealPages(std::vector<uint8_t>& b) {
    size_t at = 0;
    while (at + 27 <= b.size() && std::memcmp(b.data() + at, "OggS", 4) == 0) {
        const size_t segments = b[at + 26];
        if (at + 27 + segments > b.size()) return;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        if (at + 27 + segments + body > b.size()) return;
        ogg_page page{b.data() + at, long(27 + segments), b.data() + at + 27 + segments, long(body)};
        ogg_page_checksum_set(&page);
        at += 27 + segments + body;
    }
}

TEST_F(OggClips, RandomDamageNeverCrashesAndNeverMakesAClipLongerThanItsAudio) {
    // A cheap fuzz: corrupt bytes all through a small file, with the pages' checksums
    // left wrong (what a damaged file looks like) and put right (garbage for the
    // decoder to cope with), and cut the file everywhere.
    const int frames = 3000;
    const auto good = EncodeOgg(SynthLike(44100, 2, frames), 44100, 2);
    int decoded = 0, refused = 0;
    for (bool reseal : {false, true})
        for (size_t at = 0; at < good.size(); at += 7)
            for (uint8_t v : {uint8_t(0), uint8_t(0xFF)}) {
                auto b = good;
                b[at] = v;
                if (reseal) ResealPages(b);
                h.ClearLog();
                auto clip = AudioClip::FromOgg(b.data(), b.size(), "fuzz.ogg");
                if (!clip) {
                    ++refused;
                    EXPECT_EQ(h.log().size(), 1u) << "byte " << at;
                    continue;
                }
                ++decoded;
                // A resealed page may carry a wrong length; the padding of the last
                // block (at most 2,048 frames) is all that can then come out extra.
                EXPECT_LE(clip->samples, frames + 2048) << "byte " << at;
            }
    EXPECT_GT(refused, 0);
    EXPECT_GT(decoded, 0) << "some damage (to audio data, resealed) still decodes to a clip";
    for (size_t n = 0; n < good.size(); n += 3) {
        auto clip = AudioClip::FromOgg(good.data(), n, "fuzz.ogg");
        EXPECT_EQ(clip, nullptr) << "cut to " << n << " bytes";
    }
}

// Mixes `clip` through a voice until it ends (or `limit` frames) and returns the left side.
std::vector<float> Play(std::shared_ptr<AudioClip> clip, float gain, float pitch, bool loop, int limit, int* endedAt) {
    AudioMixer m;
    AudioMixer::Voice* v = m.Find(m.Acquire());
    v->clip = std::move(clip);
    v->gain = gain;
    v->pitch = pitch;
    v->loop = loop;
    v->playing = true;
    std::vector<float> heard;
    std::vector<float> out(256 * 2);
    *endedAt = -1;
    while (int(heard.size()) < limit) {
        m.Mix(out.data(), 256);
        for (int i = 0; i < 256; ++i) heard.push_back(out[size_t(i) * 2]);
        if (v->ended) {
            *endedAt = int(heard.size());
            break;
        }
    }
    return heard;
}

TEST_F(OggClips, TheMixerPlaysAnOggAsItPlaysTheSameSoundAsAWav) {
    const auto source = SynthLike(22050, 1, 8000);
    WriteFile(root + "/Audios/s.ogg", EncodeOgg(source, 22050, 1));
    WriteFile(root + "/Audios/s.wav", Wav(source, 22050, 1));
    auto ogg = AudioClip::Load(root + "/Audios/s.ogg");
    auto wav = AudioClip::Load(root + "/Audios/s.wav");
    ASSERT_NE(ogg, nullptr);
    ASSERT_NE(wav, nullptr);
    struct PlayCase {
        float gain, pitch;
        bool loop;
    };
    for (const PlayCase& p : {PlayCase{1, 1, false}, PlayCase{0.5f, 1.5f, false}, PlayCase{0.8f, 0.75f, true}}) {
        SCOPED_TRACE("gain " + std::to_string(p.gain) + " pitch " + std::to_string(p.pitch) + (p.loop ? " looping" : ""));
        int oggEnd = 0, wavEnd = 0;
        const auto a = Play(ogg, p.gain, p.pitch, p.loop, 40000, &oggEnd);
        const auto b = Play(wav, p.gain, p.pitch, p.loop, 40000, &wavEnd);
        EXPECT_EQ(oggEnd, wavEnd) << "ends on the same mix call";
        EXPECT_EQ(p.loop, oggEnd < 0) << "a looping voice goes on";
        ASSERT_EQ(a.size(), b.size());
        double diff = 0, level = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            diff += (a[i] - b[i]) * (a[i] - b[i]);
            level += b[i] * b[i];
        }
        EXPECT_LT(std::sqrt(diff / double(a.size())), 0.05 * std::sqrt(level / double(a.size())));
    }
}

}  // namespace
