/*
 * Checks the key-value store against a real database file: typed reads and writes, and what
 * happens to the file when a process is killed, the content is garbage or another connection holds
 * a lock. The store is static and the harness opens it, so a test that touches the file from
 * outside closes the store first and opens it again on the harness's data folder. Reading back
 * after such a reopen shows that a value reached the file and not just memory.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <sqlite3.h>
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
    // `count` holds an int, so reading it as a string gives the caller's default; 42 is not
    // converted to text.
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
    // An SQLite connection must not be carried across fork(), so the parent closes its own and the
    // child opens a fresh one.
    Prefs::Close();
    for (int round = 0; round < 3; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Prefs::Open(dir);
            Prefs::SetInt("round", round);
            // Each round writes a different letter under a new key ("text0" is all 'a', "text1"
            // all 'b'), so a value left by an earlier round cannot pass for this one's.
            Prefs::SetString("text" + std::to_string(round), std::string(10000, char('a' + round)));
            // No close, no exit handlers: as abrupt as it gets.
            kill(getpid(), SIGKILL);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Shows that the child died by the signal; had it reached _exit(0), this would be false.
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

namespace {

// Another program (a second copy of the game, a backup tool) holding the store's file locked.
class OtherWriter {
public:
    OtherWriter(const std::string& file, const char* lockSql) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, lockSql, nullptr, nullptr, nullptr);
    }
    ~OtherWriter() { Release(); }
    // Clearing `db_` makes a second call do nothing, so the destructor can follow an explicit
    // release. Until the COMMIT here, the transaction begun in the constructor keeps its lock.
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(Prefs, AStoreLockedByAnotherWriterIsKeptNotMovedAside) {
    struct Case {
        const char* name;
        const char* lockSql;
    };
    const Case cases[] = {
        {"exclusive transaction", "BEGIN EXCLUSIVE; INSERT INTO prefs(key, kind, value) VALUES('other', 0, 1);"},
        {"pending write", "BEGIN IMMEDIATE; INSERT INTO prefs(key, kind, value) VALUES('other', 0, 1);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const std::string dir = h.dataDir();
        // This write must come before the lock: the lock statements insert into the `prefs` table,
        // which has to exist by then.
        Prefs::SetInt("saved", 5);
        Prefs::Close();
        {
            OtherWriter other(dir + "/prefs.db", c.lockSql);
            Prefs::Open(dir);
            EXPECT_FALSE(h.LogContains("unreadable"));
            EXPECT_FALSE(fs::exists(dir + "/prefs.db.corrupt-1")) << "a busy store is not damaged";
            other.Release();
        }
        // Nothing reopens the store after the release, so the Open made under the lock must itself
        // have left it usable.
        EXPECT_TRUE(Prefs::IsOpen());
        EXPECT_EQ(Prefs::GetInt("saved", -1), 5) << "the child's saved state is still there";
        Prefs::SetInt("after", 6);
        EXPECT_EQ(Prefs::GetInt("after", -1), 6);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir));
        EXPECT_EQ(Prefs::GetInt("after", -1), 6);
    }
}

}  // namespace
