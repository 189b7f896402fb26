#pragma once
// Where the mixed sound goes: the SDL audio device (44,100 Hz float stereo,
// mixed on SDL's audio thread) or, with --headless or when no device opens, a
// null output that mixes on the main thread frame by frame, so playback still
// advances with the game's unscaled time and stays deterministic. Sound is
// not slowed by the time scale; it holds while the window has lost focus.
// Game code uses AudioSource; this is the engine side of it.
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace dw {

class AudioOutput {
public:
    enum class Backend { Null, Device };

    // Opens the wanted backend (closing the current one and forgetting all
    // voices). A device that cannot open logs one warning and leaves the null
    // output in place; returns whether the wanted backend is the one running.
    static bool Open(Backend backend);
    static void Close();
    static Backend backend();

    // Main-thread access to the mixer; holds the device's lock while alive, so
    // keep it short. Status() of the voices edited through it is fresh afterwards.
    class Access {
    public:
        Access();
        ~Access();
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
        AudioMixer& mixer();
        // The voice, marked so its status is refreshed when this access ends; nullptr when released.
        AudioMixer::Voice* Edit(VoiceId id);

    private:
        std::vector<VoiceId> edited_;
    };

    // What the main thread sees of a voice, refreshed once a frame (and after edits).
    struct VoiceStatus {
        bool exists = false;
        bool playing = false;
        bool ended = false;
        double position = 0;  // frames at 44,100 Hz
    };
    static VoiceStatus Status(VoiceId id);

    // The frame's work: the null output mixes the frame's unscaled time (none
    // while the window has lost focus); the device pauses with focus. Then
    // statuses are refreshed and finished one-shots released.
    static void Update();
    // Frames mixed by the null output since it opened.
    static long long framesMixed();
};

}  // namespace dw
