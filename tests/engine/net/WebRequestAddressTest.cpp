// Web requests of file addresses, refused addresses, the download cache,
// pictures and documents, and the net settings.
#include "engine/net/WebRequest.h"

#include <sys/stat.h>

#include <filesystem>

#include "engine/net/JsonRecord.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WebRequestFixture.h"

using dw::WebRequest;
using dwtest::PumpUntil;
using dwtest::PumpUntilDone;
using dwtest::Response;
using dwtest::Text;
using dwtest::WebRequestTest;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using dwtest::kPixels;
using dwtest::MakePicture;
using dwtest::ReadFile;
using dwtest::WriteFile;
namespace fs = std::filesystem;

namespace {

// An address is judged by the file it finally leads to, not by its spelling: symlinks, ".." and
// percent escapes are resolved before the folder check.
TEST_F(WebRequestTest, FileAddressesOnlyInsideTheDataAndStreamingFolders) {
    WriteFile(data / "doc.json", "data doc");
    WriteFile(data / "my file.json", "spaced");
    WriteFile(streaming / "level1.bundle", "bundle bytes");
    fs::create_symlink(outside / "secret.txt", data / "escape.txt");
    fs::create_directory_symlink(outside.path(), data / "linkdir");
    // A link whose target stays inside the folder is allowed, in contrast to the two links above
    // that lead outside.
    fs::create_symlink(data / "doc.json", data / "alias.json");
    // The bare name of the outside folder, used below to climb out of data with ".." and down into
    // it again.
    const std::string outsideName = fs::path(outside.path()).filename().string();

    struct Case {
        std::string url;
        std::string content;  // empty: refused
    };
    // In these expressions / binds tighter than +, so the folder path is joined first and then
    // appended to the scheme. A query is dropped before the file is looked up, a space may be raw
    // or escaped, and localhost is the one host name accepted. The %00 case would be cut to
    // doc.json if it were handled as a C string, so it has to be refused instead.
    const std::vector<Case> cases = {
        {"file://" + data / "doc.json", "data doc"},
        {"file://localhost" + data / "doc.json", "data doc"},
        {"file://" + data / "doc.json?t=7", "data doc"},
        {"file://" + data / "alias.json", "data doc"},
        {"file://" + data / "my file.json", "spaced"},
        {"file://" + data / "my%20file.json", "spaced"},
        {"file://" + streaming / "level1.bundle", "bundle bytes"},
        {"file://" + outside / "secret.txt", ""},
        {"FILE://" + outside / "secret.txt", ""},
        {"file://" + data / "../" + outsideName + "/secret.txt", ""},
        {"file://" + data / "%2e%2e/" + outsideName + "/secret.txt", ""},
        {"file://" + data / "escape.txt", ""},
        {"file://" + data / "linkdir/secret.txt", ""},
        {"file:///etc/passwd", ""},
        {"file://otherhost" + data / "doc.json", ""},
        {"file://" + data / "doc.json%00.png", ""},
    };
    for (const Case& c : cases) {
        auto r = WebRequest::Get(c.url);
        r->Send();
        // Even an address that can be refused at once is not completed inside Send, so callers see
        // the same order of events for any outcome.
        EXPECT_FALSE(r->isDone()) << c.url;
        ASSERT_TRUE(PumpUntilDone(r)) << c.url;
        if (c.content.empty()) {
            EXPECT_THAT(r->error(), StartsWith("Refused address: ")) << c.url;
            // A refusal must not leave any of the file's bytes in the request.
            EXPECT_TRUE(r->bytes().empty()) << c.url;
        } else {
            EXPECT_EQ(r->error(), "") << c.url;
            EXPECT_EQ(r->text(), c.content) << c.url;
        }
    }

    // A missing file in an allowed folder is an ordinary error, and its message must stay
    // distinguishable from a refusal.
    auto missing = Fetch("file://" + data / "not-there.json");
    EXPECT_NE(missing->error(), "");
    EXPECT_THAT(missing->error(), ::testing::Not(StartsWith("Refused")));
}

// One PumpAll is enough here, as no transfer is started for these addresses. The last one carries
// a line break that would otherwise add a header line to the request.
TEST_F(WebRequestTest, OtherSchemesCompleteOnTheNextPumpWithAnError) {
    for (std::string url : {"ftp://127.0.0.1/x", "javascript:alert(1)", "", "gopher://127.0.0.1/", "data:text/plain,hi",
                            "http://", "dict://127.0.0.1/", "http://127.0.0.1/\r\nX-Injected: 1"}) {
        int calls = 0;
        auto r = WebRequest::Get(url);
        r->onComplete = [&](WebRequest&) { ++calls; };
        r->Send();
        EXPECT_FALSE(r->isDone()) << url;
        WebRequest::PumpAll();
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_THAT(r->error(), StartsWith("Refused address: ")) << url;
        // The callback runs for a refused request as well, and exactly once.
        EXPECT_EQ(calls, 1) << url;
    }
}

// The cache is keyed by address and version. The server's hit count shows whether a fetch came
// from memory: it stays at 1 for a repeated version 0, rises to 2 for version 1, and to 3 once the
// cache has been cleared.
TEST_F(WebRequestTest, CachedGetIsServedFromMemoryPerVersion) {
    const std::string url = server.Url("/text");
    auto fetchCached = [&](uint32_t version) {
        auto r = WebRequest::GetCached(url, version);
        r->Send();
        EXPECT_FALSE(r->isDone());  // even a hit completes only on a pump
        EXPECT_TRUE(PumpUntilDone(r));
        EXPECT_EQ(r->text(), "hello digworks");
        EXPECT_EQ(r->responseCode(), 200);
        // Returns the total hits so far, not those of this fetch, so the expected numbers below
        // build on one another.
        return server.Hits("/text");
    };
    EXPECT_EQ(fetchCached(0), 1);
    EXPECT_EQ(fetchCached(0), 1);
    EXPECT_EQ(fetchCached(1), 2);
    EXPECT_EQ(fetchCached(1), 2);
    WebRequest::ClearCache();
    EXPECT_EQ(fetchCached(1), 3);
    Fetch(url);
    EXPECT_EQ(server.Hits("/text"), 4);  // a plain GET never reads the cache

    // Asking twice for a missing path reaches the server twice; a kept error would leave the count
    // at 1.
    for (int i = 0; i < 2; ++i) {
        auto failed = WebRequest::GetCached(server.Url("/missing"), 0);
        failed->Send();
        ASSERT_TRUE(PumpUntilDone(failed));
        EXPECT_NE(failed->error(), "");
    }
    EXPECT_EQ(server.Hits("/missing"), 2);  // errors are not kept
}

// The cache does not look at the file again: after the rewrite the old bytes still come back under
// the same address and version 0, until ClearCache.
TEST_F(WebRequestTest, CachedFileKeepsItsBytesUntilTheCacheIsCleared) {
    const std::string path = streaming / "scene.bundle";
    WriteFile(path, "first build");
    auto read = [&] {
        auto r = WebRequest::GetCached("file://" + path, 0);
        r->kind = WebRequest::Kind::Bundle;
        r->Send();
        EXPECT_TRUE(PumpUntilDone(r));
        return r->text();
    };
    EXPECT_EQ(read(), "first build");
    WriteFile(path, "second build");
    EXPECT_EQ(read(), "first build");
    WebRequest::ClearCache();
    EXPECT_EQ(read(), "second build");
}

TEST_F(WebRequestTest, PictureBodiesDecodeToRgba) {
    const std::string png = MakePicture(outside.path(), false);
    const std::string jpg = MakePicture(outside.path(), true);
    // The handlers refer to local strings, so these routes may be requested only while the test
    // body runs.
    server.Route("/pic.png", [&](const auto&) { return Text(200, png); });
    server.Route("/pic.jpg", [&](const auto&) { return Text(200, jpg); });

    auto p = Fetch(server.Url("/pic.png"), WebRequest::Kind::Picture);
    auto image = p->decodeImage();
    ASSERT_TRUE(image.has_value()) << p->error();
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // PNG is lossless, so the pixels must match exactly. For the JPEG below just the size is
    // checked: 3 x 2 pixels of 4 bytes make 24.
    EXPECT_EQ(image->rgba, std::vector<uint8_t>(std::begin(kPixels), std::end(kPixels)));

    auto j = Fetch(server.Url("/pic.jpg"), WebRequest::Kind::Picture);
    auto photo = j->decodeImage();
    ASSERT_TRUE(photo.has_value()) << j->error();
    EXPECT_EQ(photo->width, 3);
    EXPECT_EQ(photo->height, 2);
    EXPECT_EQ(photo->rgba.size(), 24u);

    auto text = Fetch(server.Url("/text"));
    // The download itself succeeded; it is decodeImage that sets the error on the request when the
    // body is not a picture.
    EXPECT_FALSE(text->decodeImage().has_value());
    EXPECT_THAT(text->error(), StartsWith("Not a picture: "));

    // A PNG header claiming a 100000-pixel-wide picture is refused before decoding.
    std::string huge = png;
    // A PNG stores its width as four big-endian bytes from offset 16. 00 01 86 A0 is 65536 + 34304
    // + 160 = 100000, and the height stays 2, which gives the 100000x2 in the message.
    huge[16] = 0, huge[17] = 1, huge[18] = char(0x86), huge[19] = char(0xA0);
    server.Route("/huge.png", [&](const auto&) { return Text(200, huge); });
    auto h = Fetch(server.Url("/huge.png"), WebRequest::Kind::Picture);
    EXPECT_FALSE(h->decodeImage().has_value());
    EXPECT_THAT(h->error(), HasSubstr("100000x2"));

    auto missing = Fetch(server.Url("/missing"));
    EXPECT_FALSE(missing->decodeImage().has_value());
    // Decoding after a failed download must keep the HTTP error instead of replacing it with "Not
    // a picture".
    EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
}

// Download and parsing fail separately: the request reports no error for a broken document, and
// the position comes from JsonRecord.
TEST_F(WebRequestTest, MalformedDocumentFromTheServerReportsWhere) {
    struct Doc {
        int Type = 0;
        int PosterNum = 0;
        void Describe(dw::JsonFields& f) {
            f("Type", Type);
            f("PosterNum", PosterNum);
        }
    };
    auto r = Fetch(server.Url("/AdConfig.json"));
    ASSERT_EQ(r->error(), "");
    std::string err;
    EXPECT_FALSE(dw::JsonRecord::Parse<Doc>(r->text(), &err, "AdConfig.json").has_value());
    EXPECT_THAT(err, StartsWith("AdConfig.json: line 2, column 15: "));
}

// Compares the settings file of the content folder with fixed values, so changing a limit there
// means changing it here. The sizes are 1048576 bytes for documents and 8388608 for pictures.
TEST(WebRequestSettings, ReadFromTheNetSectionOfSettingsJson) {
    const auto text = ReadFile(dw::Paths::ContentPath() + "/settings.json");
    const auto all = nlohmann::json::parse(text);
    std::string err;
    // The file is parsed once as a whole and just its "net" part is read as a record, so other
    // sections do not matter here.
    auto s = dw::JsonRecord::FromJson<WebRequest::Settings>(all.at("net"), &err, "settings.json");
    ASSERT_TRUE(s.has_value()) << err;
    EXPECT_EQ(s->connectTimeoutSeconds, 10);
    EXPECT_EQ(s->totalTimeoutSeconds, 60);
    EXPECT_EQ(s->maxRedirects, 5);
    EXPECT_EQ(s->maxDocumentBytes, 1 << 20);
    EXPECT_EQ(s->maxPictureBytes, 8 << 20);
}

// Zero or negative limits fall back to the defaults, so 0 seconds becomes 60 and -1 bytes becomes
// 1 << 20, while the valid 2 seconds is kept.
TEST(WebRequestSettings, LimitsCannotBeSwitchedOff) {
    WebRequest::Settings s;
    s.totalTimeoutSeconds = 0;
    s.maxDocumentBytes = -1;
    s.connectTimeoutSeconds = 2;
    WebRequest::Settings::Set(s);
    EXPECT_EQ(WebRequest::Settings::Get().totalTimeoutSeconds, 60);
    EXPECT_EQ(WebRequest::Settings::Get().maxDocumentBytes, 1 << 20);
    EXPECT_EQ(WebRequest::Settings::Get().connectTimeoutSeconds, 2);
    // The settings are global, and this test has no fixture to reset them, so the defaults are put
    // back for the tests that follow.
    WebRequest::Settings::Set({});
}

}  // namespace

namespace {

// Being inside the folder is not enough; the address must also name a regular file with a single
// name.
TEST_F(WebRequestTest, FileAddressesToWhatIsNotOneFileAreRefusedWithoutBlocking) {
    WriteFile(outside / "secret.txt", "secret");
    WriteFile(data / "plain.json", "plain");
    // Opening a pipe for reading normally waits for a writer, and none exists here. A blocking
    // open would hang the test, because PumpUntilDone checks its bound only between pumps.
    ASSERT_EQ(::mkfifo((data / "pipe.json").c_str(), 0600), 0);
    // A hard link has no target path to resolve, so the folder check alone would accept it; it
    // differs from a plain file in its link count.
    fs::create_hard_link(outside / "secret.txt", data / "hardlink.txt");
    struct Case {
        std::string url;
        std::string content;  // empty: refused
    };
    // The plain file comes first to show that ordinary files still pass. /dev/zero has no end, so
    // reading it until the end would not finish.
    const std::vector<Case> cases = {
        {"file://" + data / "plain.json", "plain"},
        {"file://" + data / "pipe.json", ""},
        {"file://" + data / "hardlink.txt", ""},
        {"file:///dev/zero", ""},
    };
    for (const Case& c : cases) {
        auto r = WebRequest::Get(c.url);
        r->Send();
        ASSERT_TRUE(PumpUntilDone(r)) << c.url;
        if (c.content.empty()) {
            EXPECT_THAT(r->error(), StartsWith("Refused address: ")) << c.url;
        } else {
            EXPECT_EQ(r->text(), c.content) << c.url;
        }
    }
}

}  // namespace
