// Bundles written by BundleWriter read back entry for entry, and damaged
// bundles (empty, truncated, flipped bits, bad magic, bad index) are refused
// with a reason instead of being read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/BundleArchive.h"
#include "engine/core/BundleWriter.h"
#include "engine/core/Log.h"

namespace {

using dw::BundleArchive;
using dw::BundleWriter;
namespace fs = std::filesystem;

// The pattern can be rebuilt from its length and seed, so tests compare whole blobs without
// storing them. The term i >> 7 stops it repeating every 256 bytes. With seed 7, byte 0 is 7, but
// byte 256 is 7 + 7936 + 2, which is 9 after the cut to eight bits, so data read from the wrong
// block would not match.
std::vector<uint8_t> Blob(size_t n, uint8_t seed) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 31 + (i >> 7));
    return b;
}

// The first entry must stay "title" with kind "scene", because the index tests patch it at fixed
// byte positions. The last name, "empty", has five letters like "title", which lets the duplicate
// test overwrite one with the other without moving anything.
std::vector<uint8_t> SampleBundle() {
    BundleWriter w;
    EXPECT_TRUE(w.addText("title", "scene", R"({"objects": []})"));
    EXPECT_TRUE(w.addText("车1", "template", R"({"name": "车1"})"));
    EXPECT_TRUE(w.add("Textures/gem.png", "texture", Blob(300, 7)));
    EXPECT_TRUE(w.add("empty", "json", {}));
    return w.finish();
}

// Writes a fresh checksum so a test can reach the index checks behind it.
void Reseal(std::vector<uint8_t>& b) {
    // The checksum covers everything except its own last four bytes and is stored low byte first.
    // Call this after the last edit, since a later change makes the checksum wrong again. The
    // buffer must hold at least four bytes, or the subtraction wraps.
    const uint32_t crc = BundleArchive::Checksum(b.data(), b.size() - 4);
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + size_t(i)] = uint8_t(crc >> (8 * i));
}

// Stores the low byte first, so Put32(b, 8, 2) writes 02 00 00 00. It overwrites in place and
// never grows the vector, so the caller must keep at + 4 within its size.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
void Put64(std::vector<uint8_t>& b, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Checks both halves of a refusal, a null archive and a non-empty reason, then hands back the
// reason so the caller can look for the expected words. The bytes are taken by value because they
// are moved into the reader, which leaves the caller's sample usable.
std::string RefusalOf(std::vector<uint8_t> bytes) {
    std::string error;
    auto archive = BundleArchive::FromBytes(std::move(bytes), &error);
    EXPECT_EQ(archive, nullptr);
    EXPECT_FALSE(error.empty());
    return error;
}

TEST(BundleArchive, RoundTripKeepsEveryEntry) {
    std::string error;
    auto a = BundleArchive::FromBytes(SampleBundle(), &error);
    ASSERT_NE(a, nullptr) << error;
    // Names come back in the order they were added, not sorted.
    EXPECT_EQ(a->names(), (std::vector<std::string>{"title", "车1", "Textures/gem.png", "empty"}));
    EXPECT_EQ(a->count(), 4u);
    EXPECT_TRUE(a->has("车1"));
    EXPECT_EQ(a->kind("车1"), "template");
    EXPECT_EQ(a->readText("车1"), R"({"name": "车1"})");
    EXPECT_EQ(a->kind("title"), "scene");
    EXPECT_EQ(a->readText("title"), R"({"objects": []})");
    EXPECT_EQ(a->read("Textures/gem.png"), Blob(300, 7));
    // An entry of zero bytes gives a present but empty vector, while a missing name gives nullopt.
    // Callers can therefore tell the two apart.
    EXPECT_EQ(a->read("empty"), std::vector<uint8_t>{});
    EXPECT_EQ(a->kind("Textures/gem.png"), "texture");

    // Lookup needs the whole name with its exact case: "车" is only the start of "车1", and "Title"
    // differs from "title" by one capital.
    EXPECT_FALSE(a->has("车"));
    EXPECT_FALSE(a->has("Title"));
    EXPECT_EQ(a->read("missing"), std::nullopt);
    EXPECT_EQ(a->readText("missing"), std::nullopt);
    EXPECT_EQ(a->kind("missing"), std::nullopt);
}

TEST(BundleArchive, EmptyBundleIsValid) {
    std::string error;
    auto a = BundleArchive::FromBytes(BundleWriter().finish(), &error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_TRUE(a->names().empty());
}

TEST(BundleArchive, FileRoundTrip) {
    const fs::path dir = fs::temp_directory_path() / ("dw_bundle_" + std::to_string(getpid()));
    // A folder left behind by an earlier process with the same id would otherwise mix with this
    // run's files.
    fs::remove_all(dir);
    BundleWriter w;
    ASSERT_TRUE(w.add("big", "bytes", Blob(200000, 3)));
    ASSERT_TRUE(w.addText("场景 一", "scene", "{}"));
    std::string error;
    // Neither dir nor its "sub" folder exists at this point, so writeFile has to create the parent
    // folders itself for the next check to pass.
    const fs::path file = dir / "sub" / (std::string("x") + BundleArchive::kExtension);
    ASSERT_TRUE(w.writeFile(file.string(), &error)) << error;
    auto a = BundleArchive::FromFile(file.string(), &error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(a->read("big"), Blob(200000, 3));
    EXPECT_EQ(a->readText("场景 一"), "{}");

    // The same error string is reused here, and the reason must name the file that could not be
    // opened.
    EXPECT_EQ(BundleArchive::FromFile((dir / "none.bundle").string(), &error), nullptr);
    EXPECT_NE(error.find("none.bundle"), std::string::npos) << error;
    fs::remove_all(dir);
}

TEST(BundleArchive, ExtensionIsDotBundle) { EXPECT_STREQ(BundleArchive::kExtension, ".bundle"); }

TEST(BundleWriter, RefusesEntriesTheReaderWouldRefuse) {
    // One writer takes all the calls, so the final count of 1 also proves that a refused entry
    // leaves nothing behind.
    BundleWriter w;
    std::string error;
    ASSERT_TRUE(w.addText("a", "json", "1"));
    EXPECT_FALSE(w.addText("a", "json", "2", &error));
    EXPECT_NE(error.find("duplicate"), std::string::npos) << error;
    EXPECT_FALSE(w.addText("", "json", "2"));
    EXPECT_FALSE(w.addText("bad\xff", "json", "2"));
    EXPECT_FALSE(w.addText("\xe8\xbd", "json", "2"));     // cut-off character
    EXPECT_FALSE(w.addText("\xc0\xaf", "json", "2"));     // overlong "/"
    EXPECT_FALSE(w.addText("line\nbreak", "json", "2"));
    // The name "b" is acceptable and not yet taken, so only the kind can cause these two refusals:
    // first an empty one, then one with a capital letter.
    EXPECT_FALSE(w.addText("b", "", "2"));
    EXPECT_FALSE(w.addText("b", "Scene", "2"));
    EXPECT_EQ(w.count(), 1u);
}

TEST(BundleArchive, TemplateBundleNames) {
    // Each pair is a template name and its expected bundle name. Letters, digits and a few marks
    // stay, a space becomes "+", and other bytes become two lowercase hex digits. "车1" is the
    // UTF-8 bytes E8 BD A6 followed by "1", giving "e8bda61". A real "+" becomes "2b", so it does
    // not read as a space.
    const std::pair<const char*, const char*> cases[] = {
        {"Digger", "Digger"},
        {"a/b", "a2fb"},
        {"车1", "e8bda61"},
        {"big arm", "big+arm"},
        {"50%+off", "50252boff"},
        {"a@b&c;d:e<f>g=h?i", "a40b26c3bd3ae3cf3eg3dh3fi"},
        {"\"'\\!#$,{}|^[]`", "22275c2123242c7b7d7c5e5b5d60"},
        {"keep-._~()*", "keep-._~()*"},
        {"tab\there", "tab09here"},
        {"del\x7f", "del7f"},
        {"Prefabs/轮_L", "Prefabs2fe8bdae_L"},
        {"", ""},
    };
    for (auto [name, expected] : cases) EXPECT_EQ(BundleArchive::TemplateBundleName(name), expected) << name;
}

TEST(BundleArchive, RefusesEmptyAndTruncatedData) {
    EXPECT_NE(RefusalOf({}).find("empty"), std::string::npos);
    const auto good = SampleBundle();
    // Tries every proper prefix, from one byte up to one byte short. The reason must be
    // "truncated" even when only part of the checksum is lost, so the reader has to notice the
    // missing length before it reports a checksum mismatch.
    for (size_t n = 1; n < good.size(); ++n) {
        const std::string why = RefusalOf({good.begin(), good.begin() + std::ptrdiff_t(n)});
        EXPECT_NE(why.find("truncated"), std::string::npos) << n << ": " << why;
    }
    auto longer = good;
    // One extra byte makes the data longer than the size recorded in the header, which is a
    // different reason from being cut short.
    longer.push_back(0);
    EXPECT_NE(RefusalOf(longer).find("bad size"), std::string::npos);
}

TEST(BundleArchive, RefusesEveryFlippedBit) {
    const auto good = SampleBundle();
    // Visits every bit of the bundle, the stored checksum included, and does not reseal. The
    // wording is left open because a flip in the magic, the size or an entry can be caught by
    // different checks. Each round copies and checks the whole bundle, so a much larger sample
    // would slow this down quickly.
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        auto bad = good;
        bad[bit / 8] ^= uint8_t(1u << (bit % 8));
        std::string error;
        EXPECT_EQ(BundleArchive::FromBytes(std::move(bad), &error), nullptr) << "bit " << bit;
        EXPECT_FALSE(error.empty());
    }
}

TEST(BundleArchive, RefusesForeignFiles) {
    auto bad = SampleBundle();
    // There is no reseal here, so the checksum is wrong as well; the reader must still name the
    // magic, which tells a user that this is some other kind of file.
    std::memcpy(bad.data(), "PK\x03\x04", 4);
    EXPECT_NE(RefusalOf(bad).find("bad magic"), std::string::npos);

    auto newer = SampleBundle();
    // The format version is the 32-bit number at byte 8. Resealing afterwards leaves the version
    // as the only thing to object to.
    Put32(newer, 8, 2);
    Reseal(newer);
    EXPECT_NE(RefusalOf(newer).find("version 2"), std::string::npos);

    const std::string text = "{\"not\": \"a bundle, just some json text long enough\"}";
    EXPECT_NE(RefusalOf({text.begin(), text.end()}).find("bad magic"), std::string::npos);
}

// Index faults behind a valid checksum: what a buggy writer could produce.
TEST(BundleArchive, RefusesBadIndexes) {
    // Layout of SampleBundle's first entry: name length at 32, "title" at 36,
    // kind length at 41, "scene" at 45, offset at 50, size at 58.
    struct Case {
        // Each case breaks one field of a good bundle and names the words the refusal must
        // contain. The damage functions capture nothing, so they convert to plain function
        // pointers.
        const char* what;
        void (*damage)(std::vector<uint8_t>&);
        const char* reason;
    };
    // Sizes are picked to reach one check each. The title's text is 15 bytes, so a size of 40 runs
    // into the next entry but stays inside the data. The size ~0 - 100 is 2^64 - 101: added to an
    // offset of 101 or more it wraps to a small number, which a plain offset + size comparison
    // would accept.
    const Case cases[] = {
        {"offset before the data", [](std::vector<uint8_t>& b) { Put64(b, 50, 10); }, "outside the data"},
        {"size past the end", [](std::vector<uint8_t>& b) { Put64(b, 58, 1u << 20); }, "outside the data"},
        {"entries overlap", [](std::vector<uint8_t>& b) { Put64(b, 58, 40); }, "overlaps the entry before it"},
        {"offset + size wraps", [](std::vector<uint8_t>& b) { Put64(b, 58, ~uint64_t(0) - 100); }, "outside the data"},
        {"name runs past the index", [](std::vector<uint8_t>& b) { Put32(b, 32, 3000); }, "name runs past"},
        {"name is not UTF-8", [](std::vector<uint8_t>& b) { b[36] = 0xFF; }, "not valid UTF-8"},
        {"kind has capitals", [](std::vector<uint8_t>& b) { b[45] = 'S'; }, "bad kind"},
        {"duplicate name", [](std::vector<uint8_t>& b) { std::memcpy(b.data() + 36, "empty", 5); }, "duplicate"},
        {"count too large", [](std::vector<uint8_t>& b) { Put32(b, 12, 1000000); }, "cannot fit"},
        {"count too small", [](std::vector<uint8_t>& b) { Put32(b, 12, 3); }, "after the last entry"},
        {"index past the end", [](std::vector<uint8_t>& b) { Put64(b, 24, 1u << 30); }, "runs past the end"},
    };
    for (const auto& c : cases) {
        auto bad = SampleBundle();
        // Guards the fixed positions used above. If the layout or the first entry changes, this
        // stops the test instead of letting it damage some other field.
        ASSERT_EQ(std::string(bad.begin() + 36, bad.begin() + 41), "title");
        c.damage(bad);
        Reseal(bad);
        const std::string why = RefusalOf(bad);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

// Random damage behind a valid checksum reaches the index parser itself: it
// must refuse or give entries that all lie inside the file, never crash.
TEST(BundleArchive, SurvivesRandomDamageToTheIndex) {
    const auto good = SampleBundle();
    // A fixed seed gives the same 3000 rounds on each run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        auto bad = good;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = 8 + rng() % (bad.size() - 12);  // keep the magic and the checksum slot
            bad[at] = uint8_t(rng());
        }
        // About a quarter of the rounds also cut the bundle, to a length from 36 bytes up to one
        // less than full. That keeps the 32 header bytes and room for a four-byte checksum.
        if (rng() % 4 == 0) bad.resize(36 + rng() % (bad.size() - 36));
        // The size field at byte 16 is set to the real length after any edit or cut, and before
        // the reseal, since the checksum covers it. In the other order the checksum would refuse
        // every round and the index parser would never run.
        Put64(bad, 16, bad.size());
        Reseal(bad);
        std::string error;
        auto a = BundleArchive::FromBytes(bad, &error);
        if (!a) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++accepted;
        size_t total = 0;
        for (const auto& name : a->names()) {
            auto bytes = a->read(name);
            ASSERT_TRUE(bytes.has_value()) << name;
            total += bytes->size();
        }
        // Entries that lie inside the file and do not overlap cannot add up to more than the file
        // itself.
        EXPECT_LE(total, bad.size());
    }
    // Edits inside entry bytes keep a bundle valid; the rest must all be refused.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 3000);
}

TEST(BundleArchive, WithoutAnErrorTextTheRefusalIsLogged) {
    std::vector<std::string> lines;
    // This switch is shared by the whole process, so it is turned back on below before the first
    // ASSERT, which would leave the test early on failure.
    dw::Log::SetPrintToStderr(false);
    dw::Subscription sub = dw::Log::OnMessage.Subscribe([&](const std::string& m, const std::string&, dw::LogType type) {
        if (type == dw::LogType::Error) lines.push_back(m);
    });
    // With a null error pointer there is nowhere to return the reason, so it must arrive as
    // exactly one error line in the log.
    EXPECT_EQ(BundleArchive::FromBytes({1, 2, 3}, nullptr), nullptr);
    sub.reset();
    dw::Log::SetPrintToStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("truncated"), std::string::npos) << lines[0];
}

}  // namespace
