/*
 * Plays one main clip and overlapping one-shots through voices in the shared mixer, keeping ids
 * rather than pointers. Setters store their value and then push it to live voices through
 * Access::Edit, which also refreshes the status that isPlaying and time read. Play acquires the
 * main voice and later calls reuse it until ReleaseVoices frees it. One-shots that run out are
 * freed by AudioOutput::Update, so their ids here can go stale. A seek made while stopped waits in
 * startTime_ for the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace dw {
namespace {

std::string Where(const AudioSource& s) {
    return "AudioSource on '" + (s.gameObject() ? s.gameObject()->name : std::string("?")) + "'";
}

}  // namespace

AudioSource::AudioSource() { callbacks_ = 0; }

AudioSource::~AudioSource() { ReleaseVoices(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback and a waiting seek alone.
    if (clip == clip_) return;
    if (voice_.valid() || !oneShots_.empty()) Stop();
    clip_ = std::move(clip);
    startTime_ = -1;
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (!voice_.valid()) return;
    AudioOutput::Access a;
    if (auto* v = a.Edit(voice_)) v->loop = loop;
}

void AudioSource::setVolume(float volume) {
    // NaN needs its own case, because std::clamp would hand it back unchanged.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!voice_.valid() && oneShots_.empty()) return;
    AudioOutput::Access a;
    if (auto* v = a.Edit(voice_)) v->gain = gain();
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.8 gives a gain of 0.4.
    for (const OneShot& o : oneShots_)
        if (auto* v = a.Edit(o.id)) v->gain = gain() * o.volumeScale;
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
    if (!voice_.valid() && oneShots_.empty()) return;
    AudioOutput::Access a;
    if (auto* v = a.Edit(voice_)) v->pitch = pitch_;
    for (const OneShot& o : oneShots_)
        if (auto* v = a.Edit(o.id)) v->pitch = pitch_;
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    // Pushes the new gain() to the live voices; volume_ itself is kept, so unmuting brings the old
    // level back.
    setVolume(volume_);
}

bool AudioSource::IsPaused() const { return paused_ && AudioOutput::Status(voice_).exists; }

float AudioSource::time() const {
    const auto st = AudioOutput::Status(voice_);
    // A voice that ran out still exists but neither plays nor is paused, so it falls through to
    // the waiting seek or 0.
    if (st.exists && (st.playing || paused_)) return float(st.position / AudioClip::kOutputRate);
    return startTime_ >= 0 ? startTime_ : 0.0f;
}

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? float(double(clip_->frameCount()) / AudioClip::kOutputRate) : 0.0f;
    if (std::isnan(seconds) || seconds < 0) seconds = 0;
    // Just short of the end, so a seek never lands on "finished".
    if (length > 0 && seconds >= length) seconds = std::nextafter(length, 0.0f);
    if (length <= 0) seconds = 0;
    const auto st = AudioOutput::Status(voice_);
    if (st.exists && (st.playing || paused_)) {
        AudioOutput::Access a;
        // Scaling to frames could round up to the clip's end, which would finish a non-looping
        // voice. A clip of 44,100 frames stops at 44,099.999.
        if (auto* v = a.Edit(voice_)) v->position = std::min(double(seconds) * AudioClip::kOutputRate, double(clip_->frameCount()) - 1e-3);
        return;
    }
    startTime_ = seconds;
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning(Where(*this) + ": Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(Where(*this) + ": cannot play while the component or its object is disabled");
        return;
    }
    const double start = startTime_ > 0 ? double(startTime_) * AudioClip::kOutputRate : 0.0;
    // The seek is used up here, after start has been worked out from it.
    startTime_ = -1;
    paused_ = false;
    {
        AudioOutput::Access a;
        // A voice still held is reused, so Play on a playing source restarts it instead of
        // layering a second copy.
        if (!a.mixer().Find(voice_)) voice_ = a.mixer().Acquire();
        AudioMixer::Voice* v = a.Edit(voice_);
        v->clip = clip_;
        v->position = std::min(start, double(clip_->frameCount()) - 1e-3);
        v->gain = gain();
        v->pitch = pitch_;
        v->loop = loop_;
        v->playing = true;
        v->ended = false;
        // The main voice keeps its slot after it ends, ready for the next Play.
        v->releaseWhenEnded = false;
    }
}

void AudioSource::Pause() {
    {
        AudioOutput::Access a;
        if (auto* v = a.Edit(voice_); v && v->playing) {
            v->playing = false;
            // Set only when the voice was playing, so a clip that had already run out does not
            // count as paused.
            paused_ = true;
        }
        for (const OneShot& o : oneShots_)
            if (auto* v = a.Edit(o.id)) v->playing = false;
    }
}

void AudioSource::UnPause() {
    {
        AudioOutput::Access a;
        if (auto* v = a.Edit(voice_); v && paused_ && !v->ended) {
            v->playing = true;
        }
        paused_ = false;
        // One-shots have no paused flag of their own: those that have not ended simply go on.
        for (const OneShot& o : oneShots_)
            if (auto* v = a.Edit(o.id); v && !v->ended) v->playing = true;
    }
}

void AudioSource::Stop() {
    ReleaseVoices();
    paused_ = false;
    startTime_ = -1;
}

// Reads the mirrored status, so with a device it can trail the audio thread until the next Update.
bool AudioSource::isPlaying() const { return AudioOutput::Status(voice_).playing; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning(Where(*this) + ": PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(Where(*this) + ": cannot play while the component or its object is disabled");
        return;
    }
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    // Drops the ids of one-shots that have since been freed, so the list does not grow with every
    // sound played.
    std::erase_if(oneShots_, [](const OneShot& o) { return !AudioOutput::Status(o.id).exists; });
    {
        AudioOutput::Access a;
        const VoiceId id = a.mixer().Acquire();
        AudioMixer::Voice* v = a.Edit(id);
        // Position and loop keep the defaults Acquire set, so the sound starts at 0 and is sure to
        // end.
        v->clip = clip;
        v->gain = gain() * scale;
        v->pitch = pitch_;
        v->playing = true;
        v->releaseWhenEnded = true;
        oneShots_.push_back({id, scale});
    }
}

void AudioSource::ReleaseVoices() {
    if (!voice_.valid() && oneShots_.empty()) return;
    std::vector<std::shared_ptr<const AudioClip>> dropped;  // freed once the device lock is let go
    {
        AudioOutput::Access a;
        auto release = [&](VoiceId id) {
            // Edit marks the id before it is released, so its status reads as gone as soon as this
            // access ends.
            if (auto* v = a.Edit(id)) {
                dropped.push_back(std::move(v->clip));
                a.mixer().Release(id);
            }
        };
        release(voice_);
        for (const OneShot& o : oneShots_) release(o.id);
    }
    // With the ids forgotten, a repeated call from OnDestroy or the destructor returns early
    // without taking the lock.
    voice_ = {};
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

// Stop also clears a waiting seek, so enabling the component again plays from the beginning.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoices(); }

}  // namespace dw
