#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Harness.h"
#include "engine/core/Prefs.h"

using namespace dw;
namespace fs = std::filesystem;

namespace {

TEST(Prefs, KeysOfEachKindRoundTripAndDelete) {
    Harness h;
    EXPECT_FALSE(Prefs::HasKey("FirstRun"));
    Prefs::SetString("FirstRun", "false");
    Prefs::SetInt("count", 42);
    Prefs::SetString("名字", "挖掘机 ' \"; DROP TABLE prefs; --");
    EXPECT_TRUE(Prefs::HasKey("FirstRun"));
    EXPECT_EQ(Prefs::GetString("FirstRun"), "false");
    EXPECT_EQ(Prefs::GetInt("count"), 42);
    EXPECT_EQ(Prefs::GetString("名字"), "挖掘机 ' \"; DROP TABLE prefs; --");
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetString("count", "other kind"), "other kind");
    Prefs::DeleteKey("count");
    EXPECT_FALSE(Prefs::HasKey("count"));
    h.Restart();
    EXPECT_EQ(Prefs::GetString("FirstRun"), "false") << "kept across a restart";
    EXPECT_FALSE(Prefs::HasKey("count"));
}

TEST(Prefs, AWriteSurvivesAKillRightAfterIt) {
    Harness h;
    const std::string dir = h.dataDir();
    Prefs::Close();
    for (int round = 0; round < 3; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Prefs::Open(dir);
            Prefs::SetInt("round", round);
            Prefs::SetString("text" + std::to_string(round), std::string(10000, char('a' + round)));
            // No close, no exit handlers: as abrupt as it gets.
            kill(getpid(), SIGKILL);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(Prefs::Open(dir));
        EXPECT_EQ(Prefs::GetInt("round", -1), round);
        EXPECT_EQ(Prefs::GetString("text" + std::to_string(round)), std::string(10000, char('a' + round)));
        Prefs::Close();
    }
}

TEST(Prefs, ACorruptFileIsMovedAsideAndAFreshStoreUsed) {
    Harness h;
    const std::string dir = h.dataDir();
    Prefs::Close();
    {
        std::ofstream out(dir + "/prefs.db", std::ios::binary | std::ios::trunc);
        out << "this is not a database, just some bytes that are long enough to look like a header.........";
    }
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_TRUE(h.LogContains("unreadable"));
    EXPECT_TRUE(fs::exists(dir + "/prefs.db.corrupt-1"));
    Prefs::SetInt("fresh", 1);
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

}  // namespace
