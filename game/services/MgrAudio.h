#pragma once
// Plays sound clips by name ("Audios/" + name). Managed sources (one per clip
// name) can be stopped, paused and asked about later; one-shots are
// fire-and-forget. Every source the manager makes lives on its own object
// "Audio:" + name under "Audio Root", which dies with the scene.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class AudioSource;
class AudioClip;

class MgrAudio : public Component {
public:
    MgrAudio() { callbacks_ = 0; }

    std::map<std::string, Ref<AudioSource>> sources;
    std::map<std::string, Ref<AudioSource>> persistentSources;
    static Transform* AudioRoot();

    AudioSource* Play(const std::string& name, bool loop, float volume, float pitch);
    AudioSource* Play(const std::string& name, float volume = 1) { return Play(name, false, volume, 1); }
    AudioSource* PlaySound(const std::string& name, float volume = 1, float pitch = 1);
    AudioSource* PlayOn(GameObject* target, const std::string& name, bool loop, float volume, float pitch);
    AudioSource* PlayOn(GameObject* target, const std::string& name, float volume = 1) {
        return PlayOn(target, name, false, volume, 1);
    }
    AudioSource* PlayPersistent(const std::string& name, bool loop, float volume, float pitch);
    AudioSource* PlayRandom(const std::vector<std::string>& names, bool loop);
    AudioSource* Pause(const std::string& name);
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    void ClearSources();
    void ReleaseAfter(const std::string& name, float delaySeconds, bool persistent);

private:
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, const char* op, bool loop, float volume);
    AudioSource* PlayManaged(std::map<std::string, Ref<AudioSource>>& table, const std::string& name, bool loop,
                             float volume, float pitch, bool persistent, const char* op);
};

}  // namespace dw
