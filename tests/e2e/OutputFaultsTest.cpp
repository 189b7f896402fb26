// Outputs the run was asked for and could not write end it with a failure code, an
// output naming the script is refused before anything is truncated, and inputs that
// are not plain files are refused instead of blocking the game.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "E2ERun.h"

using e2e::ReadFile;
using e2e::RunDigworks;
using e2e::TempDir;
using e2e::WriteFile;

namespace {

const char* const kScript = "wait 0.5\ntap 640 360\nwait 0.5\nquit\n";

TEST(OutputFaults, AFullDiskForAnOutputIsAFailedRun) {
    struct Case {
        const char* name;
        std::vector<std::string> output;  // the option; "@" stands for the output file
        bool onDevFull;                   // /dev/full fails every write with "no space left"
    };
    const Case cases[] = {{"trace", {"--trace", "@"}, true},
                          {"record", {"--record", "@"}, true},
                          {"screenshot", {"--screenshot", "0.2:@"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir / "run.txt", kScript);
        const std::string out = c.onDevFull ? std::string("/dev/full") : dir / "shot.png";
        // A picture goes through a temporary file and a rename: there a file size limit (its
        // signal ignored) fails the write as a full disk would.
        std::string command = std::string(c.onDevFull ? "" : "ulimit -f 4; trap '' XFSZ; ") + "exec '" + DIGWORKS_EXE +
                              "' --headless --scene e2e_tap --data-dir '" + (dir / "data") + "' --script '" + (dir / "run.txt") + "'";
        for (std::string arg : c.output) {
            if (auto at = arg.find('@'); at != std::string::npos) arg.replace(at, 1, out);
            command += " '" + arg + "'";
        }
        const auto run = RunDigworks({"-c", command}, dir, e2e::TestContent(), "/bin/sh");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
        if (!c.onDevFull) {
            struct stat st {};
            EXPECT_NE(::stat(out.c_str(), &st), 0) << "no empty picture left behind";
        }
    }
}

TEST(OutputFaults, AnOutputThatIsTheScriptIsRefusedAndTheScriptKept) {
    for (const std::string option : {"--trace", "--record", "--screenshot"}) {
        SCOPED_TRACE(option);
        TempDir dir;
        const std::string script = dir / "run.txt";
        WriteFile(script, kScript);
        // The same file spelt another way.
        const std::string other = dir.path() + "/./run.txt";
        const auto run = RunDigworks({"--headless", "--scene", "e2e_tap", "--data-dir", dir / "data", "--script", script, option,
                                      option == "--screenshot" ? "0.2:" + other : other},
                                     dir);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("same file as --script"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(script), kScript);
    }
}

TEST(OutputFaults, AScriptThatIsAFifoIsRefusedNotWaitedOn) {
    TempDir dir;
    const std::string fifo = dir / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto run = RunDigworks({"--headless", "--scene", "e2e_tap", "--data-dir", dir / "data", "--script", fifo}, dir);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
}

}  // namespace
