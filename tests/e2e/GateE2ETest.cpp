// The parental gate in the real game: on the Apple build the home page's rate
// button opens the gate; a parent answers wrong, then right, and only then is
// the rating page asked for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "E2ERun.h"

namespace {

using e2e::Events;

const char* const kAnswer = "\"UI Root/NumLockView/Panel/Answer";

// From the home page to an open gate.
std::string OpenGate() {
    return "wait 1.5\n"
           "tap-object \"UI Root/TopRight/Rate/OK\"\n"
           "wait 0.5\n";
}

class GateFromHome : public ::testing::Test {
protected:
    // The real game on the Apple build, same seed every run, so every run draws the same sum.
    e2e::RunResult Play(const std::string& script) {
        e2e::WriteFile(dir / "run.txt", script);
        e2e::FreshDir(dir / "data");
        return e2e::RunDigworks({"--headless", "--scene", "title", "--seed", "11", "--export-type", "ApplePay", "--data-dir",
                                 dir / "data", "--script", dir / "run.txt", "--trace", dir / "trace.jsonl"},
                                dir, "");
    }
    std::string Trace() const { return e2e::ReadFile(dir / "trace.jsonl"); }
    e2e::TempDir dir;
};

TEST_F(GateFromHome, WrongThenRightOpensTheRatingPageOnce) {
    // Which button holds the sum: the one whose tap leads to a link.
    int right = -1;
    for (int slot = 0; slot < 3; ++slot) {
        const auto run = Play(OpenGate() + "tap-object " + kAnswer + std::to_string(slot) + "\"\nwait 1\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        if (!Events(Trace(), "url").empty()) {
            EXPECT_EQ(right, -1) << "exactly one answer opens the page";
            right = slot;
        }
    }
    ASSERT_NE(right, -1);
    const int wrong = (right + 1) % 3;

    const auto run = Play(OpenGate() + "tap-object " + kAnswer + std::to_string(wrong) + "\"\nwait 1\n" + "tap-object " + kAnswer +
                          std::to_string(right) + "\"\nwait 1\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = Trace();
    const auto urls = Events(trace, "url");
    ASSERT_EQ(urls.size(), 1u) << trace;
    EXPECT_EQ(urls[0].value("url", ""), "https://digworks.example/rate/apple");

    // Taps: the rate button, the wrong answer, the right answer (down, up each).
    std::vector<double> ups;
    for (const auto& e : Events(trace, "input"))
        if (e.value("kind", "") == "up") ups.push_back(e.value("t", 0.0));
    ASSERT_EQ(ups.size(), 3u);
    EXPECT_GT(urls[0].value("t", 0.0), ups[2]) << "nothing opened before the right answer";
    EXPECT_NEAR(urls[0].value("t", 0.0) - ups[2], 0.5, 1.0 / 60 + 1e-3);
    int clicks = 0;
    for (const auto& e : Events(trace, "sound")) clicks += e.value("clip", "") == "button_press";
    EXPECT_EQ(clicks, 1) << "the rate button clicks";
}

}  // namespace
