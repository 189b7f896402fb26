// The real binary, run headless on the test scenes: scripted taps reach the
// objects they name, the trace tells what happened and is the same on every
// run, a failing step ends the run with exit code 3, screenshots are real
// pictures, and a recorded session replays to the same trace.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "E2ERun.h"

using e2e::ReadFile;
using e2e::RunDigworks;
using e2e::TempDir;
using e2e::WriteFile;
using nlohmann::json;

namespace {

// Reads the whole trace and parses it line by line. A line that is not JSON comes back as
// discarded instead of throwing; it is reported with EXPECT and skipped, because gtest's ASSERT
// macros need a function that returns void.
std::vector<json> TraceLines(const std::string& file) {
    std::vector<json> lines;
    std::istringstream in(ReadFile(file));
    std::string line;
    while (std::getline(in, line)) {
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

// Keeps the order of the trace, which the tests rely on when they compare by index.
std::vector<json> Events(const std::vector<json>& lines, const std::string& ev) {
    std::vector<json> out;
    for (const auto& l : lines)
        if (l.value("ev", "") == ev) out.push_back(l);
    return out;
}

// gtest builds a new fixture for each test, so each has its own temporary folder. dir is declared
// first because the paths after it are built from it, and members are initialised in declaration
// order.
class Digworks : public ::testing::Test {
protected:
    TempDir dir;
    std::string data = dir / "data";
    std::string trace = dir / "trace.jsonl";
    std::string script = dir / "run.txt";

    // A headless run of the tap scene with a script and a trace, from an empty data folder.
    e2e::RunResult Play(const std::string& scriptText, std::vector<std::string> extra = {}) {
        // Each call uses the same script and trace paths, so a test that plays twice has to read
        // the first trace before the second run.
        WriteFile(script, scriptText);
        e2e::FreshDir(data);
        std::vector<std::string> args{"--headless", "--scene", "e2e_tap", "--seed", "7", "--data-dir", data,
                                      "--script",   script,    "--trace", trace};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunDigworks(args, dir);
    }
};

// The button (world -3, 1) is at 424, 288 on a 1280x720 screen; its click
// tweens "Mover" from far off screen to (3, -2), that is 856, 504.
const char* kClickScript =
    "wait-scene e2e_tap\n"
    "tap-object Button\n"
    "wait 0.5\n"
    "tap-object Mover\n"
    "quit\n";

TEST_F(Digworks, TapsReachTheObjectsTheyNameAndAreTraced) {
    const auto run = Play(kClickScript);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = TraceLines(trace);
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        EXPECT_TRUE(l.contains("t") && l.contains("gt") && l.contains("frame") && l.contains("ev")) << l.dump();
    }

    // wait-scene is done on frame 2; each tap is a down and, a frame later, an up.
    const auto input = Events(lines, "input");
    // A wait of 0.5 s is 30 frames, so the second tap goes down on 3 + 30 = 33. At 72 px per world
    // unit the button is at x 640 - 3 * 72 = 424 and y 360 - 1 * 72 = 288.
    const std::vector<std::tuple<std::string, long, float, float>> expected = {
        {"down", 2, 424, 288}, {"up", 3, 424, 288}, {"down", 33, 856, 504}, {"up", 34, 856, 504}};
    ASSERT_EQ(input.size(), expected.size()) << ReadFile(trace);
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [kind, frame, x, y] = expected[i];
        SCOPED_TRACE(input[i].dump());
        EXPECT_EQ(input[i]["kind"], kind);
        EXPECT_EQ(input[i]["frame"], frame);
        EXPECT_EQ(input[i]["finger"], 0);
        EXPECT_NEAR(input[i]["x"].get<float>(), x, 0.01);
        EXPECT_NEAR(input[i]["y"].get<float>(), y, 0.01) << "y is counted from the top";
    }

    const auto quits = Events(lines, "quit");
    ASSERT_EQ(quits.size(), 1u) << "one quit line";
    EXPECT_EQ(lines.back()["ev"], "quit");
    // The quit step is carried out on the frame of the last up, without waiting for another one.
    EXPECT_EQ(lines.back()["frame"], 34);
}

TEST_F(Digworks, TheSameScriptAndSeedGiveTheSameTraceByteForByte) {
    // The extra steps go in just before the final quit, since steps after it would not be played.
    const std::string dragScript = std::string(kClickScript).insert(std::string(kClickScript).rfind("quit"),
                                                                    "drag-object Mover Shelf/Box 0.3\n"
                                                                    "down 1 100 100\nmove 1 150 120\nup 1\n"
                                                                    "key back\nwait 0.25\n");
    ASSERT_EQ(Play(dragScript).exitCode, 0);
    const std::string first = ReadFile(trace);
    ASSERT_EQ(Play(dragScript).exitCode, 0);
    const std::string second = ReadFile(trace);
    // Guards against two equal but nearly empty traces: the taps give 4 events and finger 1 gives
    // 3, so the drag has to supply most of the rest.
    EXPECT_GT(Events(TraceLines(trace), "input").size(), 20u);
    EXPECT_EQ(first, second);
}

TEST_F(Digworks, AStepThatCannotBeDoneEndsTheRunWithCode3AndSaysWhy) {
    struct Case {
        std::string script;
        std::string message;
        long failFrame;
    };
    const Case cases[] = {
        {"wait-scene e2e_tap\ntap-object Nobody\ntap 1 1\nquit\n", "line 2 (tap-object Nobody): no active object named 'Nobody'", 2},
        {"# the tween has not run\ntap-object Mover\nquit\n", "line 2 (tap-object Mover): 'Mover' is off screen", 1},
        {"tap-object Hidden\n", "line 1 (tap-object Hidden): no active object named 'Hidden' (there is an inactive one)", 1},
        {"wait 0.1\ndrag-object Button @Rigidbody2D\n", "line 2 (drag-object Button @Rigidbody2D): no active object has a Rigidbody2D component", 7},
        {"wait-scene e2e_empty 0.5\nquit\n",
         "line 1 (wait-scene e2e_empty 0.5): scene 'e2e_empty' was not loaded within 0.5 s (the active scene is 'e2e_tap')", 31},
        {"up 0\n", "line 1 (up 0): finger 0 is not down", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto run = Play(c.script);
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.err.find("script " + script + " " + c.message), std::string::npos) << run.err;
        const auto lines = TraceLines(trace);
        // The failure is also the last log entry of the trace, stamped with the frame on which the
        // step gave up.
        const auto logs = Events(lines, "log");
        ASSERT_FALSE(logs.empty());
        EXPECT_EQ(logs.back()["level"], "error");
        EXPECT_NE(logs.back()["msg"].get<std::string>().find(c.message), std::string::npos);
        EXPECT_EQ(logs.back()["frame"], c.failFrame);
        EXPECT_TRUE(Events(lines, "input").empty()) << "nothing after the failed step was played";
        EXPECT_EQ(lines.back()["ev"], "quit");
        EXPECT_EQ(lines.back()["frame"], c.failFrame);
    }
}

TEST_F(Digworks, AMalformedScriptIsRefusedBeforeAnythingRuns) {
    const auto run = Play("tap 10 10\nwait 1\ntap 1\nquit\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("script " + script + " line 3: tap X Y: too few values"), std::string::npos) << run.err;
    const auto lines = TraceLines(trace);
    EXPECT_TRUE(Events(lines, "input").empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["ev"], "quit");
    EXPECT_EQ(lines.back()["frame"], 0) << "no frame ran";

    // A script that cannot be opened ends with the same code 3 as a malformed one. This run asks
    // for no trace, so only the exit code and stderr are checked.
    const auto missing = RunDigworks({"--headless", "--scene", "e2e_tap", "--script", dir / "none.txt"}, dir);
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.err.find("script " + (dir / "none.txt") + ": cannot be read"), std::string::npos) << missing.err;
}

TEST_F(Digworks, QuitAfterEndsTheRunOnItsFrameWithCode0) {
    const auto run = Play("tap 10 10\n", {"--quit-after", "0.5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = TraceLines(trace);
    ASSERT_EQ(Events(lines, "quit").size(), 1u);
    EXPECT_EQ(lines.back()["ev"], "quit");
    EXPECT_EQ(lines.back()["frame"], 30);
    EXPECT_EQ(Events(lines, "input").size(), 2u);
}

TEST_F(Digworks, HeadlessScreenshotsAreRealPictures) {
    // Nothing in the test makes the shots folder, so the run has to create it for the picture.
    const std::string shot = dir / "shots/title.png";
    // The script lasts 1 s so that the run is still going when the picture is due at 0.5 s.
    WriteFile(script, "wait 1\nquit\n");
    e2e::FreshDir(data);
    const auto run = RunDigworks({"--headless", "--scene", "e2e_tap", "--size", "320x240", "--data-dir", data,
                                  "--script", script, "--screenshot", "0.5:" + shot},
                                 dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 lays the bytes out as R, G, B, A on either endianness, whatever format the PNG loaded
    // as, and pixel() below relies on that. The result is a separate surface, so the loaded one
    // can be freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(rgba->h, 240);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, not by width * 4, because SDL may pad them.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Allows a difference of up to 8 in each channel, so small rounding in drawing does not fail
    // the test.
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 8) return false;
        return true;
    };
    // 24 px per world unit: the camera's background in the corner, the yellow button at (-3, 1).
    EXPECT_TRUE(near(pixel(2, 2), {0x20, 0x30, 0x40}));
    // The button's centre is 160 - 3 * 24 = 88 across and 120 - 1 * 24 = 96 down.
    EXPECT_TRUE(near(pixel(88, 96), {0xFF, 0xC9, 0x28}));
    SDL_FreeSurface(rgba);
}

// Records a played session, then feeds the recording back as the script. Scene, seed and an empty
// data folder have to be the same in both runs for the traces to be equal.
TEST_F(Digworks, ARecordedSessionReplaysToTheSameTrace) {
    const std::string recording = dir / "session.txt";
    const std::string session = std::string(kClickScript).insert(std::string(kClickScript).rfind("quit"),
                                                                 "drag-object Mover Button 0.2\n"
                                                                 "down 2 600 300\nwait 0.1\nmove 2 610.5 333.25\nup 2\n"
                                                                 "key back\nwait 0.75\n");
    ASSERT_EQ(Play(session, {"--record", recording}).exitCode, 0);
    const std::string original = ReadFile(trace);
    const std::string recorded = ReadFile(recording);
    // A tap-object step is recorded as the raw finger position it came to, so the replay does not
    // look the button up by name.
    EXPECT_NE(recorded.find("down 0 424 288\n"), std::string::npos) << recorded;
    // Fractions of a pixel have to survive the recording, or the replayed positions would differ
    // from the first trace.
    EXPECT_NE(recorded.find("move 2 610.5 333.25\n"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.substr(recorded.size() - 5), "quit\n");

    e2e::FreshDir(data);
    const auto replay = RunDigworks(
        {"--headless", "--scene", "e2e_tap", "--seed", "7", "--data-dir", data, "--script", recording, "--trace", trace}, dir);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(ReadFile(trace), original);
}

// Help goes to stdout with code 0; a bad command line is explained on stderr with code 2, which
// keeps it apart from the 3 of a failing script.
TEST(DigworksCommandLine, HelpAndBadOptions) {
    TempDir dir;
    const auto help = RunDigworks({"--help"}, dir);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: digworks"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);

    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--headless", "--seed", "seven"}, "--seed needs a whole number"},
        {{"--script"}, "--script needs a value"},
        {{"--screenshot", "later.png"}, "--screenshot needs SECONDS:FILE.png"},
    };
    for (const auto& [args, message] : bad) {
        SCOPED_TRACE(args.back());
        const auto run = RunDigworks(args, dir);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: digworks"), std::string::npos);
    }
}

}  // namespace
