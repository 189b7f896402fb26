#pragma once
// Records a session's input as a script (--record FILE) that --script plays
// back: every finger and key event the input module processes, device or
// injected, with "wait" lines for the time between them. Headless waits are
// whole 1/60 s frames, so a replay with the same seed, size and data gives
// the same frames and the same trace. The file is written as events arrive;
// when the engine shuts down it ends with a wait up to the last frame and
// "quit", so the replay stops on the same frame.
#include <string>

#include "engine/input/InputEvent.h"

namespace dw {

class SessionRecorder {
public:
    // Starts writing `file` (replacing it); false with a log line when it cannot be opened.
    static bool Start(const std::string& file);
    // Writes the closing wait and "quit", and closes the file.
    static void Stop();
    static bool IsRecording();

    // The script line for one event ("down 0 120 80"; positions top-left).
    static std::string LineFor(const InputEvent& event);
};

}  // namespace dw
