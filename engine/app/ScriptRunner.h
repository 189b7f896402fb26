#pragma once
// Plays an automation script (--script FILE) from inside the frame: in the
// input phase, just ahead of the input module, it injects this frame's events,
// so scripted input is processed in the same frame as a device's would be.
// Nothing sleeps; waits count frames (headless: whole 1/60 s frames) or
// unscaled seconds (in a window). A tap is a finger-0 down and its up on the
// next frame. A step that cannot be done ends the run: one error line naming
// the script, the line and why, exit code 3.
#include <string>

#include "engine/app/Script.h"

namespace dw {

class ScriptRunner {
public:
    // The run's exit code when a step fails.
    static constexpr int kFailedExitCode = 3;

    // Plays `script` from the next input phase; `source` names it in messages (a file).
    static void Start(Script script, std::string source);
    // Reads and plays a file; a file that cannot be read or parsed fails the run at once.
    static bool StartFile(const std::string& file);
    static void Stop();
    // True from Start until the last step is done, `quit` ran or a step failed.
    static bool IsRunning();
    // The failure message of this run; empty while nothing failed.
    static const std::string& failure();
    // The 1-based script line of the step being played; 0 when none is.
    static int currentLine();

    // Engine side: the input-phase step, and forgetting everything at shutdown.
    static void Frame();
    static void Reset();
};

}  // namespace dw
