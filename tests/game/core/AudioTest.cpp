/*
 * Checks the audio manager's ways of playing a clip: managed sources that are reused by name,
 * persistent ones, and one-shots that overlap. Each test starts a clip through MgrAudio, steps the
 * headless engine past some part of the clip's length, and then looks at the returned source, the
 * manager's map and the scene's objects.
 */
#include "GameFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/App.h"
#include "game/services/AE_Audio.h"
#include "game/services/MgrAudio.h"

using namespace dw;

namespace {

class Audio : public dwtest::GameFixture {
protected:
    // Initialised after the base constructor, so the engine already runs when App builds the hub.
    MgrAudio* audio = App::Audio();
};

// "button_press" and "index_loop" are real clips made by the synthesizer at build time.
TEST_F(Audio, PlayReusesTheManagedSourceAndReleasesItAfterTheClip) {
    AudioSource* s = audio->Play("button_press", false, 1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(GameObject::Find("Audio Root/Audio:button_press"), nullptr);
    EXPECT_EQ(audio->Play("button_press", false, 1, 1), s) << "still playing: the same source, not restarted";
    const float length = s->clip()->length;
    // The extra 0.1 s carries the clock past the end of the clip. By then the map entry and the
    // object must both be gone.
    h->StepSeconds(length + 0.1f);
    EXPECT_FALSE(audio->IsPlaying("button_press"));
    EXPECT_EQ(audio->sources.count("button_press"), 0u);
    EXPECT_EQ(GameObject::Find("Audio:button_press"), nullptr);
}

TEST_F(Audio, LoopingPlayOnceStopAndRestart) {
    AudioSource* s = audio->Play("index_loop", true, 1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(audio->Play("index_loop", true, 1, 1), s);
    // A full second past the clip's length, where a source that did not loop would have ended.
    h->StepSeconds(s->clip()->length + 1);
    EXPECT_TRUE(audio->IsPlaying("index_loop"));
    audio->Stop("index_loop");
    EXPECT_FALSE(audio->IsPlaying("index_loop"));
    EXPECT_EQ(audio->Play("index_loop", true, 1, 1), s) << "Stop keeps the entry; Play restarts it";
    EXPECT_TRUE(audio->IsPlaying("index_loop"));
}

TEST_F(Audio, AfterASceneChangeANewRootAndSourceAreMade) {
    AudioSource* s = audio->Play("index_loop", true, 1, 1);
    // The Ref turns false when the source is destroyed. The raw pointer cannot show that, and a
    // new source might even reuse its address, so the two are not compared.
    Ref<AudioSource> old(s);
    SceneManager::CreateEmptyScene("next");
    EXPECT_FALSE(old);
    AudioSource* again = audio->Play("index_loop", true, 1, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(GameObject::Find("Audio Root"), nullptr);
}

TEST_F(Audio, MissingClipsWarnEveryTimeAndCreateNothing) {
    h->ClearLog();
    EXPECT_EQ(audio->Play("no_such_clip", false, 1, 1), nullptr);
    EXPECT_EQ(audio->PlaySound("no_such_clip", 1, 1), nullptr);
    EXPECT_EQ(audio->PlayPersistent("no_such_clip", false, 1, 1), nullptr);
    EXPECT_EQ(audio->PlayOn(GameObject::Create("t"), "no_such_clip", false, 1, 1), nullptr);
    // Four ways of playing give four warnings, so a missing clip is not silenced after the first
    // one.
    EXPECT_EQ(h->CountLog("There is no this audio clip : no_such_clip"), 4);
    EXPECT_EQ(GameObject::Find("Audio:no_such_clip"), nullptr);
}

TEST_F(Audio, PersistentSourcesSurviveAndAreAskedLast) {
    AudioSource* p = audio->PlayPersistent("index_loop", true, 1, 1);
    ASSERT_NE(p, nullptr);
    // Neither clearing the managed sources nor changing the scene may stop a persistent one.
    audio->ClearSources();
    SceneManager::CreateEmptyScene("next");
    EXPECT_TRUE(audio->IsPlaying("index_loop"));
    EXPECT_FALSE(audio->IsPlaying("unknown"));
}

TEST_F(Audio, OneShotsOverlapAndVanishAfterTheirLength) {
    AudioSource* a = audio->PlaySound("button_press", 1, 1);
    AudioSource* b = audio->PlaySound("button_press", 1, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->sources.count("button_press"), 0u) << "one-shots are not managed";
    Ref<AudioSource> ra(a);
    // After this step the source is gone, so only the Ref may be asked about it.
    h->StepSeconds(a->clip()->length + 0.1f);
    EXPECT_FALSE(ra);
}

TEST_F(Audio, AnimPlayRandomPlaysOneOfTheNames) {
    auto* ae = GameObject::Create("anim")->AddComponent<AE_Audio>();
    ae->AnimPlayRandom("button_press hill_hit welding");
    int found = 0;
    for (const char* n : {"button_press", "hill_hit", "welding"})
        if (GameObject::Find(std::string("Audio:") + n)) ++found;
    // The names are separated by spaces, and exactly one of the three may have got a source.
    EXPECT_EQ(found, 1);
}

}  // namespace
