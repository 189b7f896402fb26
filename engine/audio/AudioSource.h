#pragma once
// A sound player on a scene object: plays one clip at a time (looping or
// not) with its own volume and pitch, plus any number of fire-and-forget
// one-shots. Playback runs in the audio mixer; the state read here (isPlaying,
// time) is refreshed once a frame and after every call. Sound follows the
// unscaled clock: a time scale of 0 does not stop it, a window that lost
// focus does. Disabling or destroying the component stops and frees it.
//
// Play() starts from the beginning, unless `time` was set while the source
// was stopped: then it starts from there (the seek is used up by that Play).
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace dw {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Content fields: "clip" (resource path), "loop", "volume", "pitch", "mute", "playOnAwake".
    template <class S> static void Reflect(S& s) {
        s.template Property<std::shared_ptr<AudioClip>>("clip", &AudioSource::clip, &AudioSource::setClip);
        s.template Property<bool>("loop", &AudioSource::loop, &AudioSource::setLoop);
        s.template Property<float>("volume", &AudioSource::volume, &AudioSource::setVolume);
        s.template Property<float>("pitch", &AudioSource::pitch, &AudioSource::setPitch);
        s.template Property<bool>("mute", &AudioSource::mute, &AudioSource::setMute);
        DW_FIELDS(s, playOnAwake);
    }

    // Plays the clip whenever the component becomes enabled (when it has one). On by default.
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what is playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // 0..1, clamped.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Playback rate (1 = as recorded, 2 = an octave up), clamped to [kMinPitch, kMaxPitch].
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    static constexpr float kMinPitch = 0.01f, kMaxPitch = 3.0f;
    // Silences the source while it keeps playing.
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Play position in seconds from the clip's start: while playing or paused
    // it reads the position and setting it seeks; while stopped a set value is
    // where the next Play starts. Clamped to [0, clip length).
    float time() const;
    void setTime(float seconds);

    // Starts the clip (warning when there is none or the source is disabled).
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    // True while the clip plays and is not paused; one-shots do not count.
    bool isPlaying() const;
    // Plays a clip over whatever plays, at `volumeScale` × volume; it cannot be
    // stopped on its own (Stop stops all of them).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float gain() const { return mute_ ? 0.0f : volume_; }
    void ReleaseVoices();
    bool IsPaused() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    VoiceId voice_;
    bool paused_ = false;
    float startTime_ = -1;  // a seek made while stopped; < 0: none
    struct OneShot {
        VoiceId id;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace dw
