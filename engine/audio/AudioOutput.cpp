/*
 * Drives the mixer from an SDL device or, without one, from the game's unscaled time. Both share
 * one State; with a device open, DeviceCallback mixes on SDL's audio thread, so the main thread
 * reaches voices through Access, which holds the device lock. Status takes no lock, because it
 * reads a mirror of the voices that only the main thread touches. Update rewrites that mirror once
 * a frame and frees one-shots that have ended.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"

namespace dw {
namespace {

constexpr int kDeviceBufferFrames = 1024;
constexpr int kNullChunkFrames = 1024;

struct MirrorEntry {
    uint32_t generation = 0;
    AudioOutput::VoiceStatus status;
};

struct State {
    AudioMixer mixer;
    AudioOutput::Backend backend = AudioOutput::Backend::Null;
    SDL_AudioDeviceID device = 0;
    bool ownsAudioSubsystem = false;
    bool devicePaused = false;
    // Carries the fraction of a frame left over from one Update to the next.
    double framesOwed = 0;
    long long framesMixed = 0;
    std::vector<float> scratch;
    std::vector<MirrorEntry> mirror;
};
State& S() {
    static State s;
    return s;
}

// The game pauses while its window has lost focus; sound holds with it.
bool GameLostFocus() { return Window::Paused(); }

// Without a device no audio thread exists, so there is nothing to lock.
void Lock() {
    if (S().device) SDL_LockAudioDevice(S().device);
}
void Unlock() {
    if (S().device) SDL_UnlockAudioDevice(S().device);
}

void SDLCALL DeviceCallback(void*, Uint8* stream, int len) {
    // SDL holds the device lock around this call, which is what guards the mixer.
    S().mixer.Mix(reinterpret_cast<float*>(stream), len / int(sizeof(float) * 2));
}

// Grows the mirror on demand. Growing can move the entries, so the reference holds only until the
// next call.
MirrorEntry& MirrorOf(int index) {
    auto& m = S().mirror;
    if (index >= int(m.size())) m.resize(size_t(index) + 1);
    return m[size_t(index)];
}

// Caller holds the lock.
void RefreshStatus(VoiceId id, const AudioMixer::Voice* v) {
    MirrorEntry& e = MirrorOf(id.index);
    e.generation = id.generation;
    e.status = v ? AudioOutput::VoiceStatus{true, v->playing, v->ended, v->position} : AudioOutput::VoiceStatus{};
}

// Mixes in chunks that fit the scratch buffer: 2500 frames go as 1024, 1024 and 452. The samples
// are not used; mixing is what advances and ends the voices.
void MixNullFrames(int frames) {
    auto& s = S();
    if (s.scratch.size() < size_t(kNullChunkFrames) * 2) s.scratch.resize(size_t(kNullChunkFrames) * 2);
    while (frames > 0) {
        const int n = std::min(frames, kNullChunkFrames);
        s.mixer.Mix(s.scratch.data(), n);
        s.framesMixed += n;
        frames -= n;
    }
}

}  // namespace

bool AudioOutput::Open(Backend backend) {
    Close();
    if (backend == Backend::Null) return true;

    auto& s = S();
    // Notes whether the subsystem was started here, so that Close does not shut down one that was
    // already running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
            return false;
        }
        s.ownsAudioSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kOutputChannels;
    want.samples = kDeviceBufferFrames;
    want.callback = DeviceCallback;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants, our callback always sees this format.
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        Log::Warning(std::string("Audio: the sound device did not open (") + SDL_GetError() + "); playing silently");
        // The subsystem stays up until Close: shutting it down here waits on the sound
        // driver's thread for a tenth of a second, all of it before the first frame.
        return false;
    }
    s.device = dev;
    s.backend = Backend::Device;
    s.devicePaused = false;
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void AudioOutput::Close() {
    auto& s = S();
    // The device goes first: once it is closed no callback runs, so the mixer can be cleared below
    // without the lock.
    if (s.device) {
        SDL_CloseAudioDevice(s.device);
        s.device = 0;
    }
    if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsAudioSubsystem = false;
    s.backend = Backend::Null;
    s.mixer.Clear();
    s.mirror.clear();
    s.framesOwed = 0;
    s.framesMixed = 0;
    s.devicePaused = false;
}

AudioOutput::Backend AudioOutput::backend() { return S().backend; }

AudioOutput::Access::Access() { Lock(); }

AudioOutput::Access::~Access() {
    // Copied before Unlock, while the callback cannot move the voices on.
    for (VoiceId id : edited_) RefreshStatus(id, S().mixer.Find(id));
    Unlock();
}

AudioMixer& AudioOutput::Access::mixer() { return S().mixer; }

AudioMixer::Voice* AudioOutput::Access::Edit(VoiceId id) {
    edited_.push_back(id);
    return S().mixer.Find(id);
}

AudioOutput::VoiceStatus AudioOutput::Status(VoiceId id) {
    if (!id.valid() || id.index >= int(S().mirror.size())) return {};
    const MirrorEntry& e = S().mirror[size_t(id.index)];
    // The mirror is indexed by slot, so the generation tells an old id from the slot's present
    // user.
    return e.generation == id.generation ? e.status : VoiceStatus{};
}

void AudioOutput::Update() {
    auto& s = S();
    const bool lostFocus = GameLostFocus();
    if (s.device) {
        // SDL is called only when the focus changes, not every frame.
        if (lostFocus != s.devicePaused) {
            SDL_PauseAudioDevice(s.device, lostFocus ? 1 : 0);
            s.devicePaused = lostFocus;
        }
    } else if (!lostFocus) {
        s.framesOwed += double(Time::unscaledDeltaTime()) * AudioClip::kOutputRate;
        // The slack keeps 1/60 s frames at exactly 735 frames despite float rounding.
        const int frames = int(s.framesOwed + 1e-4);
        // A frame of 0.0101 s owes 445.41 frames: 445 are mixed and 0.41 stays owed.
        s.framesOwed -= frames;
        if (frames > 0) MixNullFrames(frames);
    }

    std::vector<std::shared_ptr<const AudioClip>> dropped;  // freed after the lock is let go
    Lock();
    std::vector<VoiceId> finished;
    // Blanked first and refilled from the voices in use, so a released voice reads as not
    // existing.
    for (auto& e : s.mirror) e.status = VoiceStatus{};
    s.mixer.ForEach([&](VoiceId id, AudioMixer::Voice& v) {
        if (v.releaseWhenEnded && v.ended) {
            finished.push_back(id);
            // Moved out so that Release, which resets the voice, cannot free the samples while the
            // lock is held.
            dropped.push_back(std::move(v.clip));
        } else {
            RefreshStatus(id, &v);
        }
    });
    // Waits until the walk is over, so ForEach does not see slots change under it.
    for (VoiceId id : finished) s.mixer.Release(id);
    Unlock();
}

long long AudioOutput::framesMixed() { return S().framesMixed; }

}  // namespace dw
