/*
 * Plays clips by name through audio sources that it creates or borrows. Play and PlayPersistent
 * share PlayManaged, each with its own table from clip name to source; PlaySound keeps no entry,
 * and PlayOn uses a source on the caller's object. Non-looping managed sounds are removed by a
 * delayed call from ReleaseAfter once the clip's length has passed. Pause and Stop look only in
 * the scene table, so persistent sounds are beyond their reach.
 */
#include "game/services/MgrAudio.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "game/core/App.h"
#include "game/core/MgrResource.h"
#include "game/services/MgrTool.h"
#include "game/services/ServicesState.h"

namespace dw {
namespace {
Ref<Transform>& RootSlot() { return ServicesState::Get().audioRoot; }

void TraceSound(const char* op, const std::string& clip, bool loop, float volume, bool missing) {
    nlohmann::json f = {{"op", op}, {"clip", clip}, {"loop", loop}, {"volume", volume}};
    if (missing) f["missing"] = true;
    Trace::Write("sound", f);
}

void Configure(AudioSource* s, std::shared_ptr<AudioClip> clip, bool loop, float volume, float pitch) {
    s->setClip(std::move(clip));
    s->setLoop(loop);
    s->setVolume(volume);
    s->setPitch(pitch);
    s->playOnAwake = false;
}
}  // namespace

// The root is made on first use and again after a scene took the old one with it, as the slot then
// tests empty.
Transform* MgrAudio::AudioRoot() {
    if (!RootSlot()) RootSlot().reset(GameObject::Create("Audio Root")->transform());
    return RootSlot().get();
}

// The op text is the public method's name, so the trace of a missing clip shows which call asked
// for it.
std::shared_ptr<AudioClip> MgrAudio::LoadClip(const std::string& name, const char* op, bool loop, float volume) {
    auto clip = App::Resource()->Load<AudioClip>(name, ResourceRoot::AudioRoot);
    if (!clip) {
        TraceSound(op, name, loop, volume, true);
        Log::Warning("There is no this audio clip : " + name);
    }
    return clip;
}

// One source per name and table. If the name already has a live source, the loop, volume and pitch
// arguments are ignored: asking for volume 0.5 while the source stands at 1 leaves it at 1, and
// the trace records the source's own values. A missing clip returns nullptr and adds no entry.
AudioSource* MgrAudio::PlayManaged(std::map<std::string, Ref<AudioSource>>& table, const std::string& name, bool loop,
                                   float volume, float pitch, bool persistent, const char* op) {
    if (auto it = table.find(name); it != table.end()) {
        if (!it->second) {
            // Its object died with a scene: forget it and start again.
            table.erase(it);
        } else {
            AudioSource* s = it->second.get();
            TraceSound(op, name, s->loop(), s->volume(), false);
            if (!s->isPlaying()) s->Play();
            return s;
        }
    }
    auto clip = LoadClip(name, op, loop, volume);
    if (!clip) return nullptr;
    TraceSound(op, name, loop, volume, false);
    // ReleaseAfter recognises the manager's own objects by this "Audio:" prefix, so the two must
    // stay the same.
    GameObject* go = GameObject::Create("Audio:" + name);
    // A persistent object stays outside the audio root, which dies with the scene and would take
    // it along.
    if (persistent) DontDestroyOnLoad(go);
    else go->transform()->SetParent(AudioRoot(), false);
    auto* source = go->AddComponent<AudioSource>();
    table[name] = source;
    Configure(source, clip, loop, volume, pitch);
    source->Play();
    // A looping source gets no timer; its entry stays until something else removes it.
    if (!loop) ReleaseAfter(name, clip->length, persistent);
    return source;
}

AudioSource* MgrAudio::Play(const std::string& name, bool loop, float volume, float pitch) {
    return PlayManaged(sources, name, loop, volume, pitch, false, "Play");
}

AudioSource* MgrAudio::PlayPersistent(const std::string& name, bool loop, float volume, float pitch) {
    return PlayManaged(persistentSources, name, loop, volume, pitch, true, "PlayPersistent");
}

// Every call makes a new object, so the same clip can overlap itself. The object is destroyed
// after the clip's length, and neither Stop nor IsPlaying knows of it.
AudioSource* MgrAudio::PlaySound(const std::string& name, float volume, float pitch) {
    auto clip = LoadClip(name, "PlaySound", false, volume);
    if (!clip) return nullptr;
    TraceSound("PlaySound", name, false, volume, false);
    GameObject* go = GameObject::Create("Audio:" + name);
    go->transform()->SetParent(AudioRoot(), false);
    auto* source = go->AddComponent<AudioSource>();
    Configure(source, clip, false, volume, pitch);
    source->Play();
    Destroy(go, clip->length);
    return source;
}

AudioSource* MgrAudio::PlayOn(GameObject* target, const std::string& name, bool loop, float volume, float pitch) {
    if (!target) return nullptr;
    auto clip = LoadClip(name, "PlayOn", loop, volume);
    if (!clip) return nullptr;
    TraceSound("PlayOn", name, loop, volume, false);
    auto* source = target->GetComponent<AudioSource>();
    if (!source) source = target->AddComponent<AudioSource>();
    // A live entry under this name is kept; only an absent or dead one is replaced by the target's
    // source.
    if (!sources.count(name) || !sources[name]) sources[name] = source;
    Configure(source, clip, loop, volume, pitch);
    source->Play();
    if (!loop) ReleaseAfter(name, clip->length, false);
    return source;
}

AudioSource* MgrAudio::PlayRandom(const std::vector<std::string>& names, bool loop) {
    if (names.empty()) return nullptr;
    const std::string& name = names[size_t(Random::Range(0, int(names.size())))];
    // A loop needs a managed source so that Stop can end it by name; a single play goes out as a
    // one-shot.
    return loop ? Play(name, true, 1, 1) : PlaySound(name, 1, 1);
}

AudioSource* MgrAudio::Pause(const std::string& name) {
    auto it = sources.find(name);
    if (it == sources.end() || !it->second) return nullptr;
    TraceSound("Pause", name, it->second->loop(), it->second->volume(), false);
    it->second->Pause();
    return it->second.get();
}

void MgrAudio::Stop(const std::string& name) {
    auto it = sources.find(name);
    if (it == sources.end() || !it->second) return;
    TraceSound("Stop", name, it->second->loop(), it->second->volume(), false);
    it->second->Stop();
}

// The scene table answers first: a name found there is never looked up among the persistent ones.
bool MgrAudio::IsPlaying(const std::string& name) const {
    if (auto it = sources.find(name); it != sources.end()) return it->second && it->second->isPlaying();
    if (auto it = persistentSources.find(name); it != persistentSources.end()) return it->second && it->second->isPlaying();
    return false;
}

// Forgets the names only; no source is stopped or destroyed here.
void MgrAudio::ClearSources() { sources.clear(); }

void MgrAudio::ReleaseAfter(const std::string& name, float delaySeconds, bool persistent) {
    // The call fires later, when the manager may be gone, so it holds a checked reference and its
    // own copy of the name.
    Ref<MgrAudio> self(this);
    App::Tool()->DelayCall(delaySeconds, [self, name, persistent] {
        if (!self) return;
        auto& table = persistent ? self->persistentSources : self->sources;
        auto it = table.find(name);
        if (it == table.end()) return;
        if (AudioSource* s = it->second.get()) {
            // Tests whether the object's name starts with "Audio:". The manager's own object goes
            // whole, while an object given to PlayOn, say "Door", loses only its AudioSource.
            if (s->gameObject()->name.rfind("Audio:", 0) == 0) Destroy(s->gameObject());
            else Destroy(s);
        }
        table.erase(name);
    });
}

}  // namespace dw
