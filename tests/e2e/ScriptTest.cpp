// The script parser: every command, the words it takes, and the line a bad one is reported on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/Script.h"
#include "engine/core/Math.h"

using namespace dw;
using Kind = ScriptStep::Kind;

namespace {

// Returns a value, so it cannot use ASSERT, which needs a void function. It records a failure and
// returns a default step instead, and the caller's comparisons then go on without touching a
// missing script.
ScriptStep ParseOne(const std::string& line) {
    std::string error;
    auto script = Script::Parse(line, &error);
    EXPECT_TRUE(script) << line << ": " << error;
    if (!script || script->steps.size() != 1) {
        ADD_FAILURE() << line << ": expected one step";
        return {};
    }
    return script->steps[0];
}

// The opposite of ParseOne: the text must be rejected. If it is accepted after all, the test is
// marked as failed and the string comes back as Parse left it.
std::string ParseError(const std::string& text) {
    std::string error;
    auto script = Script::Parse(text, &error);
    EXPECT_FALSE(script) << "accepted: " << text;
    return error;
}

// The expected value of each field of a step. Fields a command does not use are listed as zero or
// empty, so the test also checks that the parser leaves them alone.
struct GoodLine {
    std::string line;
    Kind kind;
    float seconds;
    int finger;
    Vector2 position;
    std::string name, to;
};

TEST(ScriptParse, ReadsEveryCommand) {
    // `seconds` holds a duration for waits and drags and a timeout for the two waiting commands,
    // with the Script constants where the word is left out. The parser keeps the '@' in a target
    // and accepts -5 as a coordinate, since it has no screen to check against. `key` takes the
    // rest of the line, so "Left Shift" needs no quotes, while "Main Camera" as a target does.
    const GoodLine cases[] = {
        {"wait 1.5", Kind::Wait, 1.5f, 0, {}, "", ""},
        {"wait 0", Kind::Wait, 0, 0, {}, "", ""},
        {"wait-scene title", Kind::WaitScene, Script::kDefaultSceneTimeout, 0, {}, "title", ""},
        {"wait-scene title 2.5", Kind::WaitScene, 2.5f, 0, {}, "title", ""},
        {"tap 10 20.5", Kind::Tap, 0, 0, {10, 20.5f}, "", ""},
        {"down 1 3 4", Kind::Down, 0, 1, {3, 4}, "", ""},
        {"move 9 -5 6", Kind::Move, 0, 9, {-5, 6}, "", ""},
        {"up 2", Kind::Up, 0, 2, {}, "", ""},
        {"tap-object Conveyor_Entirety/车1", Kind::TapObject, 0, 0, {}, "Conveyor_Entirety/车1", ""},
        {"tap-object @BoxCollider2D", Kind::TapObject, 0, 0, {}, "@BoxCollider2D", ""},
        {"down-object 3 \"Main Camera\"", Kind::DownObject, 0, 3, {}, "Main Camera", ""},
        {"drag-object A B", Kind::DragObject, Script::kDefaultDragSeconds, 0, {}, "A", "B"},
        {"drag-object A @Camera 2", Kind::DragObject, 2, 0, {}, "A", "@Camera"},
        {"key back", Kind::Key, 0, 0, {}, "back", ""},
        {"key Space", Kind::Key, 0, 0, {}, "Space", ""},
        {"key Left Shift", Kind::Key, 0, 0, {}, "Left Shift", ""},
        {"wait-object Car", Kind::WaitObject, Script::kDefaultObjectTimeout, 0, {}, "Car", ""},
        {"wait-object \"Main Camera\" 4", Kind::WaitObject, 4, 0, {}, "Main Camera", ""},
        {"probe @DiggerMove", Kind::Probe, 0, 0, {}, "@DiggerMove", ""},
        {"quit", Kind::Quit, 0, 0, {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptStep s = ParseOne(c.line);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.line, 1);
        // The text is kept as written, quotes included, because the runner repeats it in its
        // messages.
        EXPECT_EQ(s.text, c.line);
        EXPECT_FLOAT_EQ(s.seconds, c.seconds);
        EXPECT_EQ(s.finger, c.finger);
        EXPECT_DOUBLE_EQ(s.x, c.position.x);
        EXPECT_DOUBLE_EQ(s.y, c.position.y);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.to, c.to);
    }
}

TEST(ScriptParse, SkipsBlankLinesAndCommentsAndKeepsLineNumbers) {
    std::string error;
    auto script = Script::Parse("\xEF\xBB\xBF# a comment\r\n\r\n   \t\n  tap 1 2   # press\r\n#tap 3 4\nquit", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].kind, Kind::Tap);
    EXPECT_EQ(script->steps[0].line, 4);
    EXPECT_EQ(script->steps[0].text, "tap 1 2") << "no comment, no line end in messages";
    EXPECT_EQ(script->steps[1].kind, Kind::Quit);
    EXPECT_EQ(script->steps[1].line, 6);
    // An empty text is a valid script with no steps, not an error, so the result can be
    // dereferenced.
    EXPECT_TRUE(Script::Parse("", &error)->steps.empty());
}

TEST(ScriptParse, ReportsTheFirstBadLineAndWhy) {
    // Each message has the command's usage, then the reason with the offending word. A number must
    // use up its whole word, so "1s" is rejected, and "nan" and "inf" are refused although common
    // number readers accept them. Command names are case-sensitive. Some entries leave out the
    // start of the message and check only the part that matters.
    const std::pair<std::string, std::string> cases[] = {
        {"jump 1", "line 1: unknown command 'jump'"},
        {"Tap 1 2", "line 1: unknown command 'Tap'"},
        {"wait", "line 1: wait SECONDS: too few values"},
        {"wait 1 2", "line 1: wait SECONDS: unexpected '2'"},
        {"wait abc", "line 1: wait SECONDS: SECONDS must be a number, got 'abc'"},
        {"wait 1s", "line 1: wait SECONDS: SECONDS must be a number, got '1s'"},
        {"wait nan", "must be a number, got 'nan'"},
        {"wait inf", "must be a number, got 'inf'"},
        {"wait -1", "line 1: wait SECONDS: SECONDS must not be negative, got '-1'"},
        {"wait-scene", "wait-scene NAME [TIMEOUT]: too few values"},
        {"wait-scene title -2", "TIMEOUT must not be negative"},
        {"wait-scene title 1 2", "unexpected '2'"},
        {"tap 1", "line 1: tap X Y: too few values"},
        {"tap 1 2 3", "line 1: tap X Y: unexpected '3'"},
        {"tap x 2", "X must be a number, got 'x'"},
        {"tap 1 y", "Y must be a number, got 'y'"},
        {"down 10 1 1", "FINGER must be a whole number from 0 to 9, got '10'"},
        {"down -1 1 1", "FINGER must be a whole number from 0 to 9, got '-1'"},
        {"down 1.5 1 1", "got '1.5'"},
        {"move 1 1", "move FINGER X Y: too few values"},
        {"up", "up FINGER: too few values"},
        {"up a", "FINGER must be a whole number"},
        {"tap-object", "tap-object TARGET: too few values"},
        {"tap-object a b", "unexpected 'b'"},
        {"tap-object @", "'@' needs a component type"},
        {"tap-object \"\"", "TARGET is empty"},
        {"tap-object \"open", "line 1: a quoted word has no closing '\"'"},
        {"down-object A", "down-object FINGER TARGET: too few values"},
        {"down-object x A", "FINGER must be a whole number"},
        {"drag-object A", "drag-object TARGET TO [SECONDS]: too few values"},
        {"drag-object A B -1", "SECONDS must not be negative"},
        {"drag-object A B 1 2", "unexpected '2'"},
        {"key", "key NAME: too few values"},
        {"key Nonsense", "unknown key 'Nonsense'"},
        {"quit now", "line 1: quit: unexpected 'now'"},
        {"wait-object", "wait-object TARGET [TIMEOUT]: too few values"},
        {"wait-object Car -1", "TIMEOUT must not be negative"},
        {"wait-object Car 1 2", "unexpected '2'"},
        {"probe", "probe TARGET: too few values"},
        {"probe a b", "unexpected 'b'"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::string error = ParseError(text);
        // A substring search rather than equality, because many of the expected texts are only
        // part of the message.
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(ScriptParse, NamesTheLineOfALaterMistake) {
    EXPECT_EQ(ParseError("# set up\nwait 1\n\ntap 1 2\ntap 3\nquit\n"), "line 5: tap X Y: too few values");
    EXPECT_EQ(ParseError("wait 1\r\nwait x\r\n"), "line 2: wait SECONDS: SECONDS must be a number, got 'x'");
}

TEST(ScriptParse, LoadNamesTheFile) {
    std::string error;
    EXPECT_FALSE(Script::Load("/nonexistent/dir/run.txt", &error));
    // There is no line number, as no line was read. The runner's message for a missing file has
    // this same form after the word "script".
    EXPECT_EQ(error, "/nonexistent/dir/run.txt: cannot be read");
}

TEST(ScriptWait, RoundsToWholeFrames) {
    // Frames are seconds times 60, rounded to the nearest: 0.008 gives 0.48 and so 0, 0.009 gives
    // 0.54 and so 1, and 0.026 gives 1.56 and so 2. A negative time counts as no frames.
    const std::pair<float, long> cases[] = {
        {0, 0}, {-1, 0}, {0.008f, 0}, {0.009f, 1}, {1.0f / 60, 1}, {0.02f, 1}, {0.026f, 2}, {0.5f, 30}, {1, 60}, {30, 1800},
    };
    for (const auto& [seconds, frames] : cases) EXPECT_EQ(Script::FramesFor(seconds), frames) << seconds;
}

TEST(ScriptWait, WrittenWaitsReplayToTheSameFrameCount) {
    // The largest counts are an hour and a day of frames. Near 86400 s neighbouring floats are
    // about 0.0078 s apart, so the rounding error stays below half a frame, 0.0083 s, and the
    // count still comes back exactly.
    for (long frames : {0L, 1L, 2L, 7L, 59L, 60L, 61L, 3599L, 216000L, 5184000L}) {
        const std::string line = Script::WaitLine(frames);
        std::string error;
        auto script = Script::Parse(line, &error);
        ASSERT_TRUE(script) << line << ": " << error;
        // The text itself need not be exact. One frame written as 0.016667 s is 1.00002 frames,
        // which rounds back to 1.
        EXPECT_EQ(Script::FramesFor(script->steps[0].seconds), frames) << line;
    }
}

TEST(ScriptFormat, NumbersReadBackAsTheSameFloat) {
    EXPECT_EQ(Script::FormatNumber(640), "640");
    // Negative zero must lose its sign, so that a script never shows "-0".
    EXPECT_EQ(Script::FormatNumber(-0.0), "0");
    EXPECT_EQ(Script::FormatNumber(0.5), "0.5");
    for (float v : {0.1f, 123.456f, 719.999f, 1.0f / 3, -42.25f, 1e-5f, 4096.0001f}) {
        const std::string text = "tap " + Script::FormatNumber(v) + " " + Script::FormatNumber(v);
        std::string error;
        auto script = Script::Parse(text, &error);
        ASSERT_TRUE(script) << text << ": " << error;
        // Compared exactly, not within a tolerance. The step holds a double, so the value is
        // narrowed to float before the comparison.
        EXPECT_EQ(float(script->steps[0].x), v) << text;
    }
}

TEST(ScriptFormat, NumbersReadBackAsTheSameDouble) {
    // 720.0 - 0.1f is worked out in double, as when a float y is flipped between top and bottom.
    // The result needs more digits than a float can hold, so float precision in the text would
    // change it.
    for (double v : {720.0 - 0.1f, 1.0 / 3, 333.25, -1e-9, 123456.789012345}) {
        std::string error;
        auto script = Script::Parse("tap 0 " + Script::FormatNumber(v), &error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->steps[0].y, v) << Script::FormatNumber(v);
    }
    EXPECT_EQ(Script::FormatNumber(333.25), "333.25") << "no more digits than it takes";
}

TEST(ScriptFormat, QuotedWordsReadBackAsOneWord) {
    // Unquoted, a blank or a tab would split the word in two and '#' would begin a comment. Only
    // the parsed name is compared, so the test does not fix how the quoting looks.
    for (std::string word : {"plain", "Main Camera", "#hash", "tab\there", "车 1"}) {
        std::string error;
        auto script = Script::Parse("tap-object " + Script::QuoteWord(word), &error);
        ASSERT_TRUE(script) << word << ": " << error;
        EXPECT_EQ(script->steps[0].name, word);
    }
    // A word that needs no quotes must come back unchanged.
    EXPECT_EQ(Script::QuoteWord("plain"), "plain");
}

}  // namespace
