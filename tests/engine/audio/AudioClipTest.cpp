/*
 * Checks how WAV files become audio clips: the reported format, conversion to the mixer's rate,
 * and the handling of faulty input. Tests build file bytes with an encoder, write them under a
 * resource root in the harness's data directory and load them by resource path without the
 * extension. The last test skips files and hands the bytes straight to the parser. A rejected file
 * gives a null clip and one logged error, whereas sample data that ends early still gives a clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWav.h"
#include "engine/app/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

using namespace dw;
using dwtest::EncodeWav;
using dwtest::WavFormat;
using dwtest::WriteFile;

namespace {

// The harness is a member and so exists before SetUp runs, which needs its data directory for the
// root.
class Clips : public ::testing::Test {
protected:
    void SetUp() override {
        root = h.dataDir() + "/res";
        Resources::SetSearchRoots({root});
    }
    // The search roots are shared by the whole program and would otherwise still point at this
    // test's directory.
    void TearDown() override { Resources::SetSearchRoots({}); }
    Harness h;
    std::string root;
};

// frames counts one sample per channel as a single frame, so a stereo case holds twice as many
// samples.
struct FormatCase {
    int rate;
    int channels;
    int frames;
};

TEST_F(Clips, LengthAndFormatFromTheFileForEveryRateAndChannelCount) {
    // Covers rates at, below and above 44.1 kHz. 1000 frames at 8 kHz convert to 5512.5, no whole
    // number, hence the tolerance of one frame below. Three frames at 11025 Hz make a very short
    // clip of about 12.
    const FormatCase cases[] = {{44100, 1, 44100}, {22050, 1, 11025}, {48000, 2, 24000}, {8000, 2, 1000}, {11025, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch");
        WavFormat format;
        format.rate = c.rate;
        format.channels = c.channels;
        // The encoder takes interleaved samples, so the count is frames times channels.
        WriteFile(root + "/Audios/tone.wav", EncodeWav(format, std::vector<int16_t>(size_t(c.frames * c.channels), 1000)));
        // Each round overwrites the same path, so a cached clip from the round before would hide
        // the new file.
        Resources::ClearCache();

        auto clip = Resources::Load<AudioClip>("Audios/tone");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, "tone");
        // samples counts frames at the file's own rate, while frameCount below is taken after
        // conversion.
        EXPECT_EQ(clip->samples, c.frames);
        EXPECT_EQ(clip->frequency, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_NEAR(clip->length, double(c.frames) / c.rate, 1e-6);
        // Converted to the mixer's rate: the same duration in 44.1 kHz frames.
        EXPECT_NEAR(clip->frameCount(), double(c.frames) * 44100 / c.rate, 1.0);
        // Held as 16-bit samples with the file's own channel count, not as stereo floats.
        EXPECT_EQ(clip->bytesHeld(), size_t(clip->frameCount()) * size_t(c.channels) * 2);
    }
}

TEST_F(Clips, SamplesAreConvertedToStereoFloatsAndResampledBetweenNeighbours) {
    // Stereo keeps left and right apart.
    WavFormat stereo;
    stereo.channels = 2;
    // Two frames of left and right, with each sample divided by 32768: 16384 gives 0.5 and -8192
    // gives -0.25.
    WriteFile(root + "/Audios/lr.wav", EncodeWav(stereo, {16384, -8192, -32768, 32767}));
    auto lr = Resources::Load<AudioClip>("Audios/lr");
    ASSERT_NE(lr, nullptr);
    ASSERT_EQ(lr->frameCount(), 2);
    EXPECT_FLOAT_EQ(lr->frame(0).left, 0.5f);
    EXPECT_FLOAT_EQ(lr->frame(0).right, -0.25f);
    EXPECT_FLOAT_EQ(lr->frame(1).left, -1.0f);
    // The positive limit is 32767/32768, just short of 1, so this side is compared with a
    // tolerance while -32768 gives exactly -1.
    EXPECT_NEAR(lr->frame(1).right, 1.0f, 1e-4);

    // Mono at half the rate: twice the frames, both channels, midpoints in between.
    WavFormat mono;
    mono.rate = 22050;
    WriteFile(root + "/Audios/ramp.wav", EncodeWav(mono, {0, 8192, 16384, 24576}));
    auto ramp = Resources::Load<AudioClip>("Audios/ramp");
    ASSERT_NE(ramp, nullptr);
    ASSERT_EQ(ramp->frameCount(), 8);
    // Output frame i lies at source position i / 2. Frame 3 is at 1.5, between 0.25 and 0.5, and
    // gives 0.375. Frame 7 has no right neighbour and repeats the last value, 0.75.
    const float expected[] = {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.75f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(ramp->frame(i).left, expected[i], 1e-6) << "frame " << i;
        EXPECT_EQ(ramp->frame(i).left, ramp->frame(i).right) << "frame " << i;
    }
}

// name serves as both the file name and the trace label, so it must be usable in a path and differ
// from case to case.
struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;  // part of the error line
};

// Works on its own copy and overwrites bytes in place, so the length and the chunks behind stay
// where they were. There is no bounds check: at plus the size of with must not exceed the size of
// b.
std::vector<uint8_t> Mangled(std::vector<uint8_t> b, size_t at, std::vector<uint8_t> with) {
    for (size_t i = 0; i < with.size(); ++i) b[at + i] = with[i];
    return b;
}

TEST_F(Clips, BadFilesAreOneErrorNamingTheFileAndNoClip) {
    const std::vector<int16_t> some(100, 5);
    const auto good = EncodeWav(WavFormat{}, some);
    WavFormat eightBit;
    eightBit.bits = 8;
    WavFormat twentyFour;
    twentyFour.bits = 24;
    WavFormat surround;
    surround.channels = 6;
    WavFormat adpcm;
    // Format code 2 is ADPCM; plain PCM is 1.
    adpcm.formatCode = 2;
    WavFormat noRate;
    noRate.rate = 0;
    // The "data" tag sits after RIFF(12) + LIST(12) + fmt(24).
    const size_t dataTag = 48;
    // Keeping 30 bytes stops 6 bytes into the format chunk, which starts at 24. Renaming the data
    // tag leaves a well-formed file with an unknown chunk instead of samples. The surround case
    // has 60 samples, ten whole frames of six channels, so only the channel count is at fault.
    const std::vector<BadCase> cases = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "no RIFF/WAVE header"},
        {"empty", {}, "no RIFF/WAVE header"},
        {"eight_bit", EncodeWav(eightBit, some), "16-bit"},
        {"twenty_four_bit", EncodeWav(twentyFour, some), "16-bit"},
        {"surround", EncodeWav(surround, std::vector<int16_t>(60, 1)), "mono or stereo"},
        {"adpcm", EncodeWav(adpcm, some), "PCM"},
        {"no_rate", EncodeWav(noRate, some), "sample rate"},
        {"cut_in_header", std::vector<uint8_t>(good.begin(), good.begin() + 30), "format chunk"},
        {"no_data", Mangled(good, dataTag, {'j', 'u', 'n', 'k'}), "no data chunk"},
        {"no_samples", EncodeWav(WavFormat{}, {}), "no samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the single line expected below can only come from this
        // file.
        h.ClearLog();
        WriteFile(root + "/Audios/" + c.name + ".wav", c.bytes);
        EXPECT_EQ(Resources::Load<AudioClip>(std::string("Audios/") + c.name), nullptr);
        ASSERT_EQ(h.log().size(), 1u);
        EXPECT_EQ(h.log()[0].type, LogType::Error);
        EXPECT_NE(h.log()[0].message.find(std::string(c.name) + ".wav"), std::string::npos) << h.log()[0].message;
        EXPECT_NE(h.log()[0].message.find(c.why), std::string::npos) << h.log()[0].message;
    }
}

TEST_F(Clips, TruncatedSampleDataKeepsTheWholeFramesThatArePresent) {
    // Streaming writers leave the data size unknown; what is there still plays.
    h.ClearLog();
    auto bytes = EncodeWav(WavFormat{}, std::vector<int16_t>(100, 7));
    // 200 bytes of samples shrink to 149, while the header still announces 200. The odd byte is
    // half a sample and is dropped, leaving 74 frames.
    bytes.resize(bytes.size() - 51);  // 74.5 frames left
    WriteFile(root + "/Audios/cut.wav", bytes);
    auto clip = Resources::Load<AudioClip>("Audios/cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples, 74);
    // A short data chunk is accepted without even a warning.
    EXPECT_TRUE(h.log().empty());
}

TEST_F(Clips, RandomCorruptionNeverCrashes) {
    // A cheap fuzz: every single-byte corruption of the header area and every truncation.
    const auto good = EncodeWav(WavFormat{}, std::vector<int16_t>(64, 100));
    // The header takes 56 bytes: the 48 before the data tag, then the tag and its size. Going to
    // 60 also touches the first two samples.
    for (size_t at = 0; at < 60; ++at)
        for (uint8_t v : {uint8_t(0), uint8_t(0xFF), uint8_t(0x80)}) {
            // A fresh copy each time keeps it to one damaged byte.
            auto b = good;
            b[at] = v;
            auto clip = AudioClip::FromWav(b.data(), b.size(), "fuzz.wav");
            // Rejecting the bytes is a valid outcome; the checks below apply only when a clip
            // comes back.
            if (!clip) continue;
            EXPECT_GT(clip->samples, 0) << "byte " << at;
            // A frame takes at least two bytes, so a damaged size field must not yield more frames
            // than the buffer could hold.
            EXPECT_LE(size_t(clip->samples) * 2, b.size()) << "byte " << at << ": more samples than bytes";
        }
    // Starts with no bytes at all and stops one short of the whole file.
    for (size_t n = 0; n < good.size(); ++n) {
        auto clip = AudioClip::FromWav(good.data(), n, "fuzz.wav");
        if (clip) {
            // Stricter than above: the header is intact here, so its 56 bytes have to fit in n
            // along with the samples.
            EXPECT_LE(size_t(clip->samples) * 2 + 56, n) << "truncated to " << n;
        }
    }
}

}  // namespace
