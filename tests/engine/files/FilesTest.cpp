// Whole-file reads and writes and safe names, on real files in a temporary folder.
#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDir.h"

using dw::Files;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Files, ExistsTellsFilesFromFolders) {
    dwtest::TempDir dir;
    ASSERT_TRUE(Files::WriteAllText(dir / "a.txt", "a"));
    fs::create_directory(dir / "sub");
    // Existence follows links: a link that leads to a file counts as a file.
    fs::create_symlink(dir / "a.txt", dir / "link.txt");
    EXPECT_TRUE(Files::Exists(dir / "a.txt"));
    EXPECT_TRUE(Files::Exists(dir / "link.txt"));
    EXPECT_FALSE(Files::Exists(dir / "sub"));
    EXPECT_FALSE(Files::Exists(dir / "missing"));
    EXPECT_FALSE(Files::Exists(""));
    EXPECT_TRUE(Files::DirectoryExists(dir / "sub"));
    EXPECT_FALSE(Files::DirectoryExists(dir / "a.txt"));
    EXPECT_FALSE(Files::DirectoryExists(dir / "missing"));
}

TEST(Files, CreateDirectoriesMakesParentsAndFailsOnAFileInTheWay) {
    dwtest::TempDir dir;
    EXPECT_TRUE(Files::CreateDirectories(dir / "AD/Texture/deep"));
    EXPECT_TRUE(Files::DirectoryExists(dir / "AD/Texture/deep"));
    EXPECT_TRUE(Files::CreateDirectories(dir / "AD/Texture"));  // already there
    ASSERT_TRUE(Files::WriteAllText(dir / "blocker", "x"));
    // A file cannot act as a parent folder. The next check asks for the file's own path, which
    // must fail too, since something being there is not enough: it has to be a folder.
    EXPECT_FALSE(Files::CreateDirectories(dir / "blocker/sub"));
    EXPECT_FALSE(Files::CreateDirectories(dir / "blocker"));
    EXPECT_FALSE(Files::CreateDirectories(""));
}

TEST(Files, WriteThenReadGivesTheSameBytes) {
    dwtest::TempDir dir;
    std::vector<uint8_t> bytes(300'000);
    // The `i / 256` term shifts the pattern from one 256-byte block to the next: byte 0 is 0, but
    // byte 256 is 1792 + 1 = 1793, which is 1 as a byte. Without it all blocks would be alike and
    // a swapped block would go unnoticed.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + i / 256);
    // A zero byte near the start would cut the data short if it were handled as a C string.
    bytes[10] = 0;
    ASSERT_TRUE(Files::WriteAllBytes(dir / "data.bin", bytes));
    EXPECT_EQ(Files::ReadAllBytes(dir / "data.bin"), bytes);

    // Much shorter than the 300,000 bytes it replaces, so any leftover tail of the old content
    // would show up in the read.
    ASSERT_TRUE(Files::WriteAllText(dir / "data.bin", "replaced 挖掘机"));
    EXPECT_EQ(Files::ReadAllText(dir / "data.bin"), "replaced 挖掘机");

    ASSERT_TRUE(Files::WriteAllBytes(dir / "empty", {}));
    // An empty file reads as a value with no bytes, which differs from the empty optional given
    // for a missing file.
    EXPECT_EQ(Files::ReadAllBytes(dir / "empty"), std::vector<uint8_t>{});

    // No temporary files stay behind after successful writes.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    // Just `data.bin`, written twice, and `empty`.
    EXPECT_EQ(entries, 2);
}

TEST(Files, FailedWritesLeaveTheOldFileAlone) {
    dwtest::TempDir dir;
    ASSERT_TRUE(Files::WriteAllText(dir / "keep.txt", "old"));
    // Writing does not create missing parent folders; that is left to CreateDirectories.
    EXPECT_FALSE(Files::WriteAllBytes(dir / "missing-folder/x.txt", Bytes("new")));
    EXPECT_FALSE(Files::WriteAllBytes(dir.path(), Bytes("new")));  // a folder, not a file
    EXPECT_FALSE(Files::WriteAllBytes(dir.path() + "/", Bytes("new")));
    EXPECT_FALSE(Files::WriteAllBytes("", Bytes("new")));

    // Mode 0500 below takes away the right to create or rename entries in this folder, while the
    // file inside stays readable. Mode 0700 is put back afterwards so that the folder can be
    // cleaned up.
    fs::create_directory(dir / "locked");
    ASSERT_TRUE(Files::WriteAllText(dir / "locked/keep.txt", "old"));
    ::chmod((dir / "locked").c_str(), 0500);
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(Files::WriteAllText(dir / "locked/keep.txt", "new"));
        EXPECT_EQ(Files::ReadAllText(dir / "locked/keep.txt"), "old");
    }
    ::chmod((dir / "locked").c_str(), 0700);
    EXPECT_EQ(Files::ReadAllText(dir / "keep.txt"), "old");
}

TEST(Files, ReadingWhatIsNotAFileGivesNothing) {
    dwtest::TempDir dir;
    EXPECT_FALSE(Files::ReadAllBytes(dir / "missing").has_value());
    // A folder can be opened for reading on POSIX systems, so it has to be refused as not being a
    // regular file.
    EXPECT_FALSE(Files::ReadAllBytes(dir.path()).has_value());
    EXPECT_FALSE(Files::ReadAllText("").has_value());
}

TEST(Files, SafeJoinKeepsOutsideNamesInTheirFolder) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Dots inside a name are fine ("..png", "a..b.jpg"); only the exact names "." and ".." are
    // refused. Backslashes and drive colons are refused although they are ordinary characters in
    // POSIX file names. The name with a zero byte is built with its length, 7 + 1 + 4 = 12,
    // because a plain literal would end at "pic.png" and be accepted.
    const Case cases[] = {
        {"pic.png", true},
        {"icon 2.png", true},
        {"..png", true},
        {"a..b.jpg", true},
        {"图标.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../secret.png", false},
        {"sub/pic.png", false},
        {"/etc/passwd", false},
        {"..\\..\\win.ini", false},
        {"pic\\png", false},
        {std::string("pic.png\0.txt", 12), false},
        {"C:", false},
        {"c:evil.png", false},
        {"C:\\Windows", false},
    };
    for (const Case& c : cases) {
        const auto joined = Files::SafeJoin("/data/AD/Texture", c.name);
        EXPECT_EQ(joined.has_value(), c.safe) << c.name;
        if (joined) {
            EXPECT_EQ(*joined, "/data/AD/Texture/" + c.name);
        }
    }
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(Files::SafeJoin("/data/", "a.png"), "/data/a.png");
}

}  // namespace

namespace {

TEST(Files, AFifoIsRefusedAtOnceNotWaitedOn) {
    dwtest::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test.
    EXPECT_FALSE(Files::ReadAllBytes(dir / "pipe").has_value());
    EXPECT_FALSE(Files::WriteAllText(dir / "pipe", "x")) << "not replaced by a plain file either";
    struct stat st {};
    ASSERT_EQ(::stat((dir / "pipe").c_str(), &st), 0);
    // Asks for the kind of the entry, since a write that renames a finished file over its target
    // would have left a regular file here.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(Files, TemporariesOfDeadWritersAreRemovedOnTheNextWrite) {
    dwtest::TempDir dir;
    // A pid that certainly belongs to no process any more: a child that has ended.
    const pid_t dead = ::fork();
    // The wait below collects the ended child; until then it would be a zombie and its pid would
    // still count as in use.
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // A temporary is named after its target, its writer's pid and a number: for pid 4321 this
    // gives ".prefs.json.tmp-4321-3".
    const std::string stale = dir / (".prefs.json.tmp-" + std::to_string(dead) + "-3");
    // Uses the pid of this test's parent, a process other than this one that is still running.
    const std::string live = dir / (".other.json.tmp-" + std::to_string(::getppid()) + "-0");
    // Has the ".tmp-" part, but "x" stands where the pid belongs, so it must not be taken for a
    // temporary.
    const std::string lookalike = dir / ".notes.tmp-x-1";
    for (const auto& f : {stale, live, lookalike}) std::ofstream(f) << "half";
    ASSERT_TRUE(fs::exists(stale));
    // Writing one file triggers the cleanup, which looks at the other entries of the same folder
    // as well.
    ASSERT_TRUE(Files::WriteAllText(dir / "prefs.json", "whole"));
    EXPECT_FALSE(fs::exists(stale)) << "its writer is gone";
    EXPECT_TRUE(fs::exists(live)) << "its writer may still finish";
    EXPECT_TRUE(fs::exists(lookalike)) << "not a temporary of ours";
    EXPECT_EQ(Files::ReadAllText(dir / "prefs.json").value_or(""), "whole");
}

}  // namespace
