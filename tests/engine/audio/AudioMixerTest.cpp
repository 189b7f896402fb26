/*
 * Checks the mixer by letting it fill small interleaved stereo buffers and comparing the samples
 * with values worked out by hand. A voice is acquired by id, looked up and then filled in
 * directly; each mix reads its clip, gain, pitch and loop flag, and updates its position and
 * state. The clips are made so that a sample tells which frame and side it came from. No audio
 * device is involved, as the tests call the mix themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "TestWav.h"
#include "engine/audio/AudioMixer.h"

using namespace dw;
using dwtest::EncodeWav;
using dwtest::WavFormat;

namespace {

// A clip whose every frame is (left, right).
std::shared_ptr<AudioClip> Constant(float left, float right, int frames) {
    // Frames are stored as left and right in turn, the same layout as the mixed output.
    std::vector<float> d;
    for (int i = 0; i < frames; ++i) {
        d.push_back(left);
        d.push_back(right);
    }
    return AudioClip::FromFrames("constant", d);
}

// A clip whose frame i is (i, -i) × scale.
std::shared_ptr<AudioClip> Ramp(int frames, float scale) {
    // The value gives away the frame it came from, and the opposite sign on the right shows up
    // swapped sides.
    std::vector<float> d;
    for (int i = 0; i < frames; ++i) {
        d.push_back(float(i) * scale);
        d.push_back(-float(i) * scale);
    }
    return AudioClip::FromFrames("ramp", d);
}

// Sets up a voice directly through the pointer found for its new id. The id is not kept, so a
// voice started here is not released by its test. The returned reference points at the mixer's own
// voice, which is how tests see position and flags change, and it must not be used after the mixer
// is gone.
AudioMixer::Voice& Start(AudioMixer& m, std::shared_ptr<AudioClip> clip, float gain = 1, float pitch = 1, bool loop = false) {
    AudioMixer::Voice* v = m.Find(m.Acquire());
    v->clip = std::move(clip);
    v->gain = gain;
    v->pitch = pitch;
    v->loop = loop;
    v->playing = true;
    return *v;
}

TEST(Mixer, SumsVoicesWithTheirGains) {
    AudioMixer m;
    Start(m, Constant(0.25f, 0.1f, 64));
    Start(m, Constant(0.5f, -0.2f, 64), 0.5f);
    Start(m, Constant(0.9f, 0.9f, 64), 0.0f);  // silent but playing
    auto& paused = Start(m, Constant(0.9f, 0.9f, 64));
    // Clearing the flag is all that pausing takes; the voice keeps its clip and its slot.
    paused.playing = false;

    std::vector<float> out(32 * 2, 123.0f);  // overwritten, not added to
    m.Mix(out.data(), 32);
    for (int i = 0; i < 32; ++i) {
        // The audible voices give 0.25 + 0.25 = 0.5 on the left and 0.1 - 0.1 = 0 on the right.
        EXPECT_FLOAT_EQ(out[size_t(i) * 2], 0.25f + 0.5f * 0.5f) << "frame " << i;
        EXPECT_FLOAT_EQ(out[size_t(i) * 2 + 1], 0.1f - 0.5f * 0.2f) << "frame " << i;
    }
    EXPECT_EQ(paused.position, 0) << "a paused voice does not advance";
}

TEST(Mixer, AMonoSoundFromAFileReachesBothSides) {
    WavFormat mono;
    const auto bytes = EncodeWav(mono, {16384, -8192, 4096, 0});
    auto clip = AudioClip::FromWav(bytes.data(), bytes.size(), "mono.wav");
    ASSERT_NE(clip, nullptr);
    AudioMixer m;
    Start(m, clip, 0.5f);
    std::vector<float> out(4 * 2);
    m.Mix(out.data(), 4);
    // Each sample is divided by 32768 and halved by the gain: 16384 becomes 0.5, then 0.25.
    const float expected[] = {0.25f, -0.125f, 0.0625f, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[size_t(i) * 2], expected[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(out[size_t(i) * 2 + 1], expected[i]) << "frame " << i;
    }
}

TEST(Mixer, ClampsTheSumToFullScale) {
    AudioMixer m;
    Start(m, Constant(0.8f, -0.8f, 8));
    Start(m, Constant(0.8f, -0.8f, 8));
    std::vector<float> out(8 * 2);
    m.Mix(out.data(), 8);
    // The sums are 1.6 and -1.6, and the limit has to be exact on both sides.
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -1.0f);
}

TEST(Mixer, ANonLoopingVoiceStopsAtTheEndAndLeavesSilence) {
    AudioMixer m;
    auto& v = Start(m, Ramp(5, 0.1f));
    std::vector<float> out(8 * 2);
    m.Mix(out.data(), 8);
    // Five frames of clip in a buffer of eight leave three frames that must be written as silence.
    const float left[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[size_t(i) * 2], left[i]) << "frame " << i;
    EXPECT_FALSE(v.playing);
    // A voice that ran out is marked as ended, which sets it apart from one that is merely paused,
    // and its position goes back to 0.
    EXPECT_TRUE(v.ended);
    EXPECT_EQ(v.position, 0);
}

TEST(Mixer, ALoopingVoiceWrapsAcrossMixCalls) {
    AudioMixer m;
    auto& v = Start(m, Ramp(3, 0.1f), 1, 1, true);
    std::vector<float> out(4 * 2);
    std::vector<float> heard;
    // Twelve frames from a clip of three: each buffer wraps inside itself, and the second starts
    // at clip frame 1, so the position has to carry over between calls.
    for (int call = 0; call < 3; ++call) {
        m.Mix(out.data(), 4);
        for (int i = 0; i < 4; ++i) heard.push_back(out[size_t(i) * 2]);
    }
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_FLOAT_EQ(heard[i], float(i % 3) * 0.1f) << "frame " << i;
    EXPECT_TRUE(v.playing);
    EXPECT_FALSE(v.ended);
}

TEST(Mixer, PitchChangesTheRateAndInterpolatesBetweenFrames) {
    AudioMixer m;
    // At half pitch each output frame moves 0.5 through the clip. Output frame 1 lies midway
    // between 0 and 0.1 and gives 0.05, and six frames end at position 3.
    auto& slow = Start(m, Ramp(8, 0.1f), 1, 0.5f);
    std::vector<float> out(6 * 2);
    m.Mix(out.data(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(out[size_t(i) * 2], 0.05f * float(i), 1e-6) << "frame " << i;
        EXPECT_NEAR(out[size_t(i) * 2 + 1], -0.05f * float(i), 1e-6) << "frame " << i;
    }
    EXPECT_DOUBLE_EQ(slow.position, 3.0);

    AudioMixer fast;
    auto& v = Start(fast, Ramp(8, 0.1f), 1, 2.0f);
    fast.Mix(out.data(), 6);
    // At double pitch frames 0, 2, 4 and 6 are read. The last two zeros must overwrite what the
    // first mix left in the same buffer.
    const float expected[] = {0, 0.2f, 0.4f, 0.6f, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[size_t(i) * 2], expected[i], 1e-6) << "frame " << i;
    EXPECT_TRUE(v.ended) << "twice the rate: 8 frames are used up in 4";
}

TEST(Mixer, ReleasedIdsNeverReachAReusedSlot) {
    AudioMixer m;
    const VoiceId a = m.Acquire();
    m.Release(a);
    const VoiceId b = m.Acquire();
    EXPECT_EQ(a.index, b.index) << "the slot is reused";
    // The index matches the live voice, yet the old id is refused, so an id must carry more than
    // the slot number.
    EXPECT_EQ(m.Find(a), nullptr);
    EXPECT_NE(m.Find(b), nullptr);
    m.Release(a);  // stale: must not free b
    EXPECT_NE(m.Find(b), nullptr);
    // One voice remains: the stale release neither freed it nor changed the count.
    EXPECT_EQ(m.activeCount(), 1);
}

}  // namespace
