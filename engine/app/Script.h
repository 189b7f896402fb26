#pragma once
// An automation script (--script FILE, and what --record writes): one command
// a line, run in order by the ScriptRunner. Blank lines and lines starting
// with '#' are skipped; a '#' that starts a word begins a comment to the end
// of the line. A word with spaces is written in double quotes.
//
//     wait SECONDS                       unscaled seconds, rounded to whole 1/60 s frames headless
//     wait-scene NAME [TIMEOUT]          until NAME is the active scene and no load is pending (30 s)
//     tap X Y                            screen pixels, origin top-left
//     down FINGER X Y | move FINGER X Y | up FINGER
//     tap-object TARGET                  at the on-screen centre of TARGET
//     down-object FINGER TARGET
//     drag-object TARGET TO [SECONDS]    finger 0 from TARGET to TO's centre (0.5 s)
//     key NAME                           "back", or an SDL key name ("Space", "A")
//     wait-object TARGET [TIMEOUT]       until an active TARGET's centre is on screen (30 s)
//     probe TARGET                       one trace line "probe" about TARGET (see ScriptProbe)
//     quit
//
// TARGET is an object name, a path from a root ("Conveyor_Entirety/车1"), or
// "@Type" for the first active object with a component of that registered type.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct ScriptStep {
    enum class Kind { Wait, WaitScene, Tap, Down, Move, Up, TapObject, DownObject, DragObject, Key, WaitObject, Probe, Quit };

    Kind kind = Kind::Quit;
    int line = 0;          // 1-based line in the script
    std::string text;      // the line as written, without its comment, for messages
    float seconds = 0;     // Wait; WaitScene's and WaitObject's timeout; DragObject's duration
    int finger = 0;        // Down, Move, Up, DownObject (DragObject and the taps use finger 0)
    // Tap, Down, Move: screen pixels, origin top-left. Doubles, so that a
    // recorded position converts back to the input module's float exactly.
    double x = 0, y = 0;
    std::string name;      // WaitScene: the scene; the object kinds (WaitObject, Probe too): TARGET; Key: the key name
    std::string to;        // DragObject: where the drag ends (a TARGET)
};

class Script {
public:
    static constexpr float kDefaultSceneTimeout = 30.0f;  // seconds
    static constexpr float kDefaultObjectTimeout = 30.0f;  // seconds
    static constexpr float kDefaultDragSeconds = 0.5f;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;  // a headless frame

    // The whole text, or nullopt with *error = "line N: why" for the first bad line.
    static std::optional<Script> Parse(std::string_view text, std::string* error);
    // A script file; nullopt with *error naming the file (and line) when it cannot be used.
    static std::optional<Script> Load(const std::string& file, std::string* error);

    // Seconds as whole headless frames, rounded to the nearest; negative reads as 0.
    static long FramesFor(float seconds);
    // A number as a script writes it: whole numbers without a point, others in
    // the fewest digits that read back as the same double.
    static std::string FormatNumber(double value);
    // The "wait" line that replays as exactly `frames` headless frames.
    static std::string WaitLine(long frames);
    // A word quoted when it would not read back as one word.
    static std::string QuoteWord(const std::string& word);

    std::vector<ScriptStep> steps;
};

const char* ToString(ScriptStep::Kind kind);

}  // namespace dw
