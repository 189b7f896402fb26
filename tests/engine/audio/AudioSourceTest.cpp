/*
 * Checks how an AudioSource starts, pauses, seeks, loops, stops and frees its mixer voices, mostly
 * by counting simulated frames instead of listening. The fixture writes a constant half-second
 * WAV, loads it through the resource store and hands it to sources that start only when told to.
 * Tests then advance the harness one step short of an expected end, check that the source still
 * plays, and take one more step to see it finish. Voice counts and gains are read straight from
 * the mixer behind AudioOutput. Log checks clear the log first, so a match can only come from the
 * call under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "TestWav.h"
#include "engine/app/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

using namespace dw;

namespace {

// Headless frames are 1/60 s: 735 frames of 44.1 kHz sound each.
constexpr double kFramesPerStep = 735;
// The test clip: 0.5 s, so it ends in the 30th frame after Play.
constexpr int kClipFrames = 22050;
// 22050 / 735 = 30 exactly, so 29 steps leave the clip playing and the 30th ends it. Changing the
// clip length or step size to something that doesn't divide evenly would break the off-by-one
// checks below.
constexpr int kStepsToEnd = 30;

// Clip position after that many steps at pitch 1: 10 steps give 7350 / 44100 = 0.1667 s.
double Seconds(int steps) { return steps * kFramesPerStep / 44100.0; }

class Sources : public ::testing::Test {
protected:
    // The file must exist and the search root must be set before the load. A failed ASSERT here
    // also keeps the test body from running, so tests can use clip without checking it.
    void SetUp() override {
        root = h.dataDir() + "/res";
        dwtest::WriteConstantWav(root + "/Audios/half.wav", 44100, kClipFrames);
        Resources::SetSearchRoots({root});
        clip = Resources::Load<AudioClip>("Audios/half");
        ASSERT_NE(clip, nullptr);
        ASSERT_NEAR(clip->length, 0.5, 1e-6);
    }
    void TearDown() override { Resources::SetSearchRoots({}); }

    // The default name matters: the log checks look for "AudioSource on 'speaker'".
    AudioSource* MakeSource(const std::string& name = "speaker") {
        auto* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->setClip(clip);
        return s;
    }
    static int Voices() {
        AudioOutput::Access a;
        return a.mixer().activeCount();
    }
    // Returns -1 when there is no voice, a value no clamped volume can produce. With several
    // voices the last one visited wins, so call it only while one is active.
    static float OnlyVoiceGain() {
        AudioOutput::Access a;
        float gain = -1;
        a.mixer().ForEach([&](VoiceId, AudioMixer::Voice& v) { gain = v.gain; });
        return gain;
    }

    // Declared first, so it is built before the other members and destroyed after clip has let go
    // of its reference.
    Harness h;
    std::string root;
    std::shared_ptr<AudioClip> clip;
};

// A time scale of 0 must not freeze the sound, nor 2 shorten it: each pass expects the same 30
// steps.
TEST_F(Sources, PlaybackEndsAfterTheClipsLengthWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.0f, 2.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        Time::setTimeScale(scale);
        AudioSource* s = MakeSource();
        s->Play();
        EXPECT_TRUE(s->isPlaying()) << "playing right after Play";
        h.Step(kStepsToEnd - 1);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), Seconds(kStepsToEnd - 1), 1e-5);
        h.Step();
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f) << "a finished clip reads as back at the start";
        // Removes this pass's source, with a step for the removal to take effect, before the next
        // pass makes another.
        Destroy(s->gameObject());
        h.Step();
    }
}

TEST_F(Sources, PauseHoldsThePositionAndUnPauseContinuesFromIt) {
    AudioSource* s = MakeSource();
    s->Play();
    h.Step(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Far more than the 30 steps of the clip, so a position that kept moving would show up.
    h.Step(100);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), Seconds(10), 1e-5);

    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // 10 steps were played before the pause, so 19 more reach step 29 and the next one ends the
    // clip.
    h.Step(kStepsToEnd - 10 - 1);
    EXPECT_TRUE(s->isPlaying());
    h.Step();
    EXPECT_FALSE(s->isPlaying());

    s->UnPause();  // nothing to continue
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sources, ALoopPlaysPastTheLengthAndEndsItsPassWhenTheLoopIsTurnedOff) {
    AudioSource* s = MakeSource();
    s->setLoop(true);
    s->Play();
    h.Step(100);
    EXPECT_TRUE(s->isPlaying());
    // 100 steps are 73500 frames; less three passes of 22050 that leaves 7350, or 0.1667 s.
    EXPECT_NEAR(s->time(), std::fmod(100 * kFramesPerStep, kClipFrames) / 44100.0, 1e-5);

    s->setLoop(false);
    // (22050 - 7350) / 735 = 20 steps to finish the current pass, so the source plays through 19
    // and ends on the 20th.
    const int left = int((kClipFrames - std::fmod(100 * kFramesPerStep, kClipFrames)) / kFramesPerStep);
    h.Step(left - 1);
    EXPECT_TRUE(s->isPlaying());
    h.Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sources, SettingTimeSeeksAndWhileStoppedSetsWhereTheNextPlayStarts) {
    AudioSource* s = MakeSource();
    s->Play();
    h.Step(2);
    s->setTime(0.4f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-5) << "the seek reads back at once";
    h.Step(5);  // 0.1 s were left: 6 frames
    EXPECT_TRUE(s->isPlaying());
    h.Step();
    EXPECT_FALSE(s->isPlaying());

    // 0.25 s is frame 11025, which leaves 11025 / 735 = 15 steps for the Play below.
    s->setTime(0.25f);
    EXPECT_NEAR(s->time(), 0.25f, 1e-5);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_NEAR(s->time(), 0.25f, 1e-5) << "Play starts where the stopped source was set";
    h.Step(14);
    EXPECT_TRUE(s->isPlaying());
    h.Step();
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    EXPECT_EQ(s->time(), 0.0f) << "the seek was used up: Play starts from the beginning again";
    h.Step(kStepsToEnd - 1);
    EXPECT_TRUE(s->isPlaying());

    // Pairs of value set and value expected. Past the end, 99 has to land within 1e-4 of 0.5 yet
    // strictly below it, and NaN falls back to 0.
    const float clamped[][2] = {{-1, 0}, {0.1f, 0.1f}, {99, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : clamped) {
        s->setTime(c[0]);
        EXPECT_NEAR(s->time(), c[1], 1e-4) << "set " << c[0];
        EXPECT_LT(s->time(), 0.5f);
    }
}

TEST_F(Sources, StopGoesBackToTheStartAndPlayRestarts) {
    AudioSource* s = MakeSource();
    s->Play();
    h.Step(10);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    h.Step(5);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    h.Step(10);
    s->Pause();
    s->Play();  // Play on a paused source starts over rather than continuing
    EXPECT_EQ(s->time(), 0.0f);
    // Had Play continued from the pause at step 10, the clip would have ended after 20 steps;
    // surviving 29 proves the restart.
    h.Step(kStepsToEnd - 1);
    EXPECT_TRUE(s->isPlaying());
    h.Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sources, VolumeAndPitchAreClampedAndReachTheMixer) {
    AudioSource* s = MakeSource();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pairs of input and expected result; NaN must come out as 0, not pass through to the gain.
    const float volumes[][2] = {{-1, 0}, {0.5f, 0.5f}, {2, 1}, {nan, 0}};
    for (const auto& c : volumes) {
        s->setVolume(c[0]);
        EXPECT_EQ(s->volume(), c[1]) << "volume " << c[0];
    }
    const float pitches[][2] = {{0, AudioSource::kMinPitch}, {-2, AudioSource::kMinPitch}, {1.5f, 1.5f}, {10, AudioSource::kMaxPitch}};
    for (const auto& c : pitches) {
        s->setPitch(c[0]);
        EXPECT_EQ(s->pitch(), c[1]) << "pitch " << c[0];
    }

    // No step is taken from here on, so each new gain has to reach the voice from the setter
    // itself.
    s->setVolume(0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(OnlyVoiceGain(), 0.5f);
    s->setVolume(0.25f);
    EXPECT_FLOAT_EQ(OnlyVoiceGain(), 0.25f) << "a change while playing is heard";
    s->setMute(true);
    EXPECT_FLOAT_EQ(OnlyVoiceGain(), 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "muted sources keep playing";
    // The volume of 0.25 survives muting, so unmuting brings it back without another setVolume.
    s->setMute(false);
    EXPECT_FLOAT_EQ(OnlyVoiceGain(), 0.25f);
}

TEST_F(Sources, PitchIsThePlaybackRate) {
    // Pitch 2 uses 1470 frames a step and ends in 15 steps; pitch 0.5 uses 367.5 and needs 60.
    const std::pair<float, int> cases[] = {{2.0f, kStepsToEnd / 2}, {0.5f, kStepsToEnd * 2}};
    for (const auto& [pitch, steps] : cases) {
        SCOPED_TRACE("pitch " + std::to_string(pitch));
        AudioSource* s = MakeSource();
        s->setPitch(pitch);
        s->Play();
        h.Step(steps - 1);
        EXPECT_TRUE(s->isPlaying());
        h.Step();
        EXPECT_FALSE(s->isPlaying());
        Destroy(s->gameObject());
        h.Step();
    }
}

TEST_F(Sources, DisablingDeactivatingOrDestroyingStopsAndFreesTheVoice) {
    AudioSource* s = MakeSource();
    s->Play();
    EXPECT_EQ(Voices(), 1);
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Voices(), 0);

    h.ClearLog();
    // Play on a disabled source is refused with a log line and leaves the source stopped.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(h.LogContains("AudioSource on 'speaker': cannot play while"));

    s->setEnabled(true);
    EXPECT_FALSE(s->isPlaying()) << "playOnAwake is off";
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_EQ(Voices(), 0);

    s->gameObject()->SetActive(true);
    s->Play();
    // A one-shot takes a voice of its own beside the clip's, so destroying the object has to free
    // both.
    s->PlayOneShot(clip);
    EXPECT_EQ(Voices(), 2);
    Destroy(s->gameObject());
    h.Step();
    EXPECT_EQ(Voices(), 0);
}

TEST_F(Sources, OneShotsPlayOverTheClipAndAreFreedWhenDone) {
    AudioSource* s = MakeSource();
    s->setLoop(true);
    s->Play();
    h.Step(10);
    s->PlayOneShot(clip, 0.5f);
    s->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(Voices(), 3);
    // Exactly one clip length: both one-shots run out, while the looping voice remains as the one
    // counted.
    h.Step(kStepsToEnd);
    EXPECT_EQ(Voices(), 1) << "finished one-shots are freed";
    EXPECT_TRUE(s->isPlaying());

    s->PlayOneShot(clip);
    s->Stop();
    EXPECT_EQ(Voices(), 0) << "Stop silences the one-shots too";

    h.ClearLog();
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(h.LogContains("PlayOneShot without a clip"));
    EXPECT_EQ(Voices(), 0);
}

TEST_F(Sources, PlayWithoutAClipWarnsAndChangingTheClipStops) {
    AudioSource* s = MakeSource();
    s->setClip(nullptr);
    h.ClearLog();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(h.CountLog("AudioSource on 'speaker': Play without a clip"), 1);

    s->setClip(clip);
    s->Play();
    // Swapping in a different clip stops the source and frees its voice; the new clip does not
    // start by itself.
    s->setClip(AudioClip::FromFrames("other", std::vector<float>(100, 0.1f)));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Voices(), 0);
}

TEST_F(Sources, ContentSetsTheFieldsAndPlayOnAwakeStartsTheClip) {
    // The volume of 3 is out of range on purpose, to show that content is clamped to 1 as
    // setVolume does. playOnAwake is left out, so its default is what starts the instance.
    dwtest::WriteFile(root + "/Prefabs/speaker.json", [] {
        const std::string t = R"({"$type": "template", "object": {"name": "Speaker", "components": [
            {"type": "AudioSource", "clip": "Audios/half", "loop": true, "volume": 3, "pitch": 1.5}]}})";
        return std::vector<uint8_t>(t.begin(), t.end());
    }());
    dwtest::WriteFile(root + "/Prefabs/quiet.json", [] {
        const std::string t = R"({"$type": "template", "object": {"name": "Quiet", "components": [
            {"type": "AudioSource", "clip": "Audios/nothing_here", "playOnAwake": false}]}})";
        return std::vector<uint8_t>(t.begin(), t.end());
    }());

    auto speaker = Resources::Load<Template>("Prefabs/speaker");
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(Voices(), 0) << "a template does not play";
    GameObject* go = Instantiate(speaker->root());
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(s->pitch(), 1.5f);
    EXPECT_EQ(s->clip(), clip) << "the same shared clip";

    // A clip that cannot be found is logged but does not fail the template: the component still
    // arrives, with a null clip.
    h.ClearLog();
    auto quiet = Resources::Load<Template>("Prefabs/quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(h.LogContains("Audios/nothing_here"));
    auto* q = Instantiate(quiet->root())->GetComponent<AudioSource>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->clip(), nullptr);
    EXPECT_FALSE(q->isPlaying());
    EXPECT_FALSE(q->playOnAwake);
}

// Sets an environment variable for one scope and puts back the former state, unsetting it if it
// was not set before. The old value is copied because setenv may invalidate the pointer from
// getenv. The name is kept as a bare pointer and must outlive the object, as string literals do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST_F(Sources, WithoutASoundDeviceTheNullOutputKeepsTime) {
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
        EXPECT_FALSE(AudioOutput::Open(AudioOutput::Backend::Device));
    }
    EXPECT_EQ(AudioOutput::backend(), AudioOutput::Backend::Null);
    EXPECT_EQ(h.CountLog("Audio: "), 1) << "one warning";
    AudioSource* s = MakeSource();
    s->Play();
    h.Step(kStepsToEnd - 1);
    EXPECT_TRUE(s->isPlaying());
    h.Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sources, TheDeviceOutputOpensPlaysAndClosesCleanly) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    if (!AudioOutput::Open(AudioOutput::Backend::Device)) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_EQ(AudioOutput::backend(), AudioOutput::Backend::Device);
    AudioSource* s = MakeSource();
    // Looping keeps the voice from running out, however fast the device consumes sound.
    s->setLoop(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    h.Step(3);
    s->setVolume(0.3f);
    s->PlayOneShot(clip);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->Stop();
    EXPECT_EQ(Voices(), 0);
    // Switches back to the null output while the dummy driver setting is still in force.
    AudioOutput::Open(AudioOutput::Backend::Null);
    EXPECT_EQ(AudioOutput::backend(), AudioOutput::Backend::Null);
}

}  // namespace
