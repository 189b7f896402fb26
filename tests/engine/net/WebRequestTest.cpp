// Web requests over HTTP against a real server on 127.0.0.1: results, errors,
// limits, scheduling and forms.
#include "engine/net/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WebRequestFixture.h"

using dw::WebRequest;
using dwtest::PumpUntil;
using dwtest::PumpUntilDone;
using dwtest::Response;
using dwtest::WebRequestTest;
using dwtest::WriteFile;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Follows one request from Send to completion: nothing is delivered by Send itself, and the
// callback runs once, from a pump.
TEST_F(WebRequestTest, GetCompletesOnAPumpWithTextAndStatus) {
    auto r = WebRequest::Get(server.Url("/text"));
    int calls = 0;
    r->onComplete = [&](WebRequest& done) {
        ++calls;
        EXPECT_TRUE(done.isDone());
    };
    r->Send();
    // Even if the server has already answered, the request can't be done here, because no pump has
    // run since Send.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->downloadProgress(), 0.0f);
    ASSERT_TRUE(PumpUntilDone(r));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello digworks");
    // "hello digworks" is 5 + 1 + 8 = 14 bytes.
    EXPECT_EQ(r->bytes().size(), 14u);
    EXPECT_EQ(r->downloadProgress(), 1.0f);
    EXPECT_EQ(calls, 1);
}

// An HTTP error status is still a full answer: error() holds the status line, while code and body
// stay readable. The last path has no route, so the server's own 404 is covered too.
TEST_F(WebRequestTest, HttpErrorsGiveTheStatusLineAndKeepTheBody) {
    struct Case {
        const char* path;
        long code;
        const char* error;
        const char* body;
    };
    for (const Case& c : {Case{"/missing", 404, "HTTP/1.1 404 Not Found", "no such page"},
                          Case{"/broken", 500, "HTTP/1.1 500 Internal Server Error", "server fell over"},
                          Case{"/no-route-here", 404, "HTTP/1.1 404 Not Found", "no route"}}) {
        auto r = Fetch(server.Url(c.path));
        EXPECT_EQ(r->responseCode(), c.code) << c.path;
        EXPECT_EQ(r->error(), c.error) << c.path;
        EXPECT_EQ(r->text(), c.body) << c.path;
    }
}

// The route accepts the request but sends nothing, so only the total timeout can end it. No status
// line ever came, hence response code 0.
TEST_F(WebRequestTest, ServerThatNeverAnswersTimesOut) {
    WebRequest::Settings s;
    s.totalTimeoutSeconds = 1;
    WebRequest::Settings::Set(s);
    auto r = Fetch(server.Url("/hang"));
    EXPECT_THAT(r->error(), HasSubstr("timed out"));
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_TRUE(r->bytes().empty());
}

// Here the headers do arrive and the body doesn't follow. Only the stall settings are changed, and
// the "too slow" text tells this abort from the "timed out" of the total limit.
TEST_F(WebRequestTest, StalledTransferIsAborted) {
    WebRequest::Settings s;
    s.stallTimeoutSeconds = 1;
    s.stallBytesPerSecond = 1000;  // above what the first bytes average to, so the window is 1 s
    WebRequest::Settings::Set(s);
    auto r = Fetch(server.Url("/stall"));
    EXPECT_THAT(r->error(), HasSubstr("too slow"));
    EXPECT_TRUE(r->bytes().empty());
}

TEST_F(WebRequestTest, NothingListeningIsAnError) {
    // A server is started first so that the URL has a port that was really in use; after Stop() a
    // connection to it is refused.
    dwtest::TestHttpServer gone;
    gone.Serve("/text", "never sent");
    gone.Stop();  // the port is now free and nothing listens on it
    auto r = Fetch(gone.Url("/text"));
    EXPECT_THAT(r->error(), HasSubstr("connect"));
    EXPECT_EQ(gone.Hits("/text"), 0);
}

// A redirect to another HTTP route is followed to its text, while one to a file: URL must end in
// an error that names the scheme. The two Not checks look for content of the target files, "root:"
// for the first and "secret" for the second, so a request that failed but still leaked the text
// would be caught.
TEST_F(WebRequestTest, RedirectsFollowHttpButNeverTheLocalDisk) {
    WriteFile(data / "doc.json", "{\"secret\":1}");
    auto followed = Fetch(server.Url("/redirect-text"));
    EXPECT_EQ(followed->error(), "");
    EXPECT_EQ(followed->text(), "hello digworks");

    // Even a file inside our own data folder is off limits once a server points at it.
    for (const char* path : {"/redirect-etc", "/redirect-data"}) {
        auto r = Fetch(server.Url(path));
        EXPECT_THAT(r->error(), HasSubstr("file")) << path;
        EXPECT_THAT(r->text(), ::testing::Not(HasSubstr("root:"))) << path;
        EXPECT_THAT(r->text(), ::testing::Not(HasSubstr("secret"))) << path;
    }
    // The server saw the redirecting route once, so the request did go out and wasn't repeated
    // after the refusal.
    EXPECT_EQ(server.Hits("/redirect-etc"), 1);
}

TEST_F(WebRequestTest, RedirectLoopStopsAtTheLimit) {
    WebRequest::Settings s;
    s.maxRedirects = 3;
    WebRequest::Settings::Set(s);
    auto r = Fetch(server.Url("/redirect-loop"));
    // Leaves out the first letter so that both "Redirect" and "redirect" match.
    EXPECT_THAT(r->error(), HasSubstr("edirect"));
    EXPECT_EQ(server.Hits("/redirect-loop"), 4);  // the first request and three redirects
}

// The limit depends on the request's kind: the same 2 MiB body is over the document limit of
// 1048576 bytes but fits a picture. Each kind is tried with and without an announced length, since
// the limit must hold in both cases. An aborted request keeps none of the bytes it had received.
TEST_F(WebRequestTest, OversizedBodyIsAbortedWhileReceiving) {
    struct Case {
        const char* path;
        WebRequest::Kind kind;
        bool fits;
    };
    for (const Case& c : {Case{"/big", WebRequest::Kind::Document, false},
                          Case{"/big-unsized", WebRequest::Kind::Document, false},
                          Case{"/big", WebRequest::Kind::Picture, true},
                          Case{"/big-unsized", WebRequest::Kind::Picture, true}}) {
        auto r = Fetch(server.Url(c.path), c.kind);
        if (c.fits) {
            EXPECT_EQ(r->error(), "") << c.path;
            EXPECT_EQ(r->bytes().size(), size_t(2 << 20)) << c.path;
        } else {
            EXPECT_EQ(r->error(), "Response too large: more than 1048576 bytes") << c.path;
            EXPECT_TRUE(r->bytes().empty()) << c.path;
        }
    }
    // A smaller picture cap applies the same way.
    WebRequest::Settings s;
    s.maxPictureBytes = 1000;
    WebRequest::Settings::Set(s);
    auto r = Fetch(server.Url("/big-unsized"), WebRequest::Kind::Picture);
    EXPECT_EQ(r->error(), "Response too large: more than 1000 bytes");
}

// With one slot the order of completion is the order of starting. All five are sent before the
// first pump, and "low" still comes last although it was sent first, so Send only queues and the
// choice is made later.
TEST_F(WebRequestTest, HigherPriorityStartsFirstWhenRequestsQueue) {
    WebRequest::Settings s;
    s.maxConcurrent = 1;
    WebRequest::Settings::Set(s);
    std::vector<std::string> order;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (auto [name, priority] : {std::pair{"low", 1}, {"high", 5}, {"mid", 3}, {"high2", 5}, {"later", 1}}) {
        auto r = WebRequest::Get(server.Url("/echo"), {{"n", name}});
        r->priority = priority;
        r->onComplete = [&order, n = std::string(name)](WebRequest&) { order.push_back(n); };
        r->Send();
        requests.push_back(r);
    }
    // Priority may still change while a request waits.
    requests[4]->priority = 4;
    ASSERT_TRUE(PumpUntil([&] { return order.size() == requests.size(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"high", "high2", "later", "mid", "low"}));
}

// Cancels requests in three states: one receiving its body, one queued behind it, and one whose
// scheme isn't supported. All must be done at once with the same error, and none may call back.
TEST_F(WebRequestTest, CancelStopsRunningWaitingAndSettledRequests) {
    WebRequest::Settings s;
    s.maxConcurrent = 1;
    WebRequest::Settings::Set(s);
    bool called = false;
    auto running = WebRequest::Get(server.Url("/gate"));
    auto waiting = WebRequest::Get(server.Url("/text"));
    auto refused = WebRequest::Get("ftp://127.0.0.1/x");
    for (auto& r : {running, waiting, refused}) {
        r->onComplete = [&](WebRequest&) { called = true; };
        r->Send();
    }
    // Cancelled before any pump has run, so its callback hasn't been delivered yet and must now be
    // dropped.
    refused->Cancel();
    // Progress above 0 proves that the body has begun to arrive, so the Cancel below hits a live
    // transfer. The single slot is taken, so the other request can't have started.
    ASSERT_TRUE(PumpUntil([&] { return running->downloadProgress() > 0; }));
    running->Cancel();
    waiting->Cancel();
    for (auto& r : {running, waiting, refused}) {
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(r->error(), "Request cancelled");
        EXPECT_TRUE(r->bytes().empty());
    }
    EXPECT_EQ(WebRequest::PendingCount(), 0);
    // Lets the server send the rest and pumps a few more times, to show that late data wakes no
    // callback.
    server.OpenGate();
    for (int i = 0; i < 5; ++i) WebRequest::PumpAll();
    EXPECT_FALSE(called);
    // The queued request was cancelled before it ever reached the server.
    EXPECT_EQ(server.Hits("/text"), 0);
}

TEST_F(WebRequestTest, ProgressFollowsTheBody) {
    auto r = WebRequest::Get(server.Url("/gate"));
    r->Send();
    // The server holds back after 500 of 1000 bytes, so progress settles at exactly 0.5 and can't
    // pass it until the gate opens.
    ASSERT_TRUE(PumpUntil([&] { return r->downloadProgress() >= 0.5f; }));
    EXPECT_EQ(r->downloadProgress(), 0.5f);
    EXPECT_FALSE(r->isDone());
    server.OpenGate();
    ASSERT_TRUE(PumpUntilDone(r));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->bytes().size(), 1000u);
    EXPECT_EQ(r->downloadProgress(), 1.0f);
}

// Covers lifetime in four situations: the caller's last pointer dropped in flight, then Release on
// a running, an unsent and a finished request. A second Release must change nothing.
TEST_F(WebRequestTest, DroppedRequestStillCompletesAndReleaseIsSafe) {
    bool completed = false;
    {
        auto r = WebRequest::Get(server.Url("/text"));
        r->onComplete = [&](WebRequest& done) { completed = done.text() == "hello digworks"; };
        r->Send();
    }
    // The test's own pointer is gone by now, so something else must keep the request alive until
    // its callback has run.
    ASSERT_TRUE(PumpUntil([&] { return completed; }));

    auto released = WebRequest::Get(server.Url("/gate"));
    released->Send();
    ASSERT_TRUE(PumpUntil([&] { return released->downloadProgress() > 0; }));
    // Releasing a running request ends it like Cancel, with the same error text.
    released->Release();
    released->Release();
    EXPECT_TRUE(released->isDone());
    EXPECT_EQ(released->error(), "Request cancelled");

    auto unsent = WebRequest::Get(server.Url("/text"));
    unsent->Release();
    EXPECT_TRUE(unsent->isDone());  // a routine waiting on it must not hang
    // Sending after Release must queue nothing, as the pending count shows.
    unsent->Send();
    EXPECT_EQ(WebRequest::PendingCount(), 0);

    auto finished = Fetch(server.Url("/text"));
    finished->Release();
    finished->Release();
    // Release gives up the body even when the request had succeeded.
    EXPECT_TRUE(finished->bytes().empty());
    // The server is still holding the second half for the released request; opening the gate lets
    // it finish.
    server.OpenGate();
}

// The first callback creates and sends a request while a pump is running, so the pump must cope
// with its queue growing under it. The second one throws: the exception must not escape into the
// pump's caller, and the request still counts as done without an error.
TEST_F(WebRequestTest, OnCompleteMayStartAnotherRequestAndExceptionsStayInside) {
    std::shared_ptr<WebRequest> second;
    auto first = WebRequest::Get(server.Url("/text"));
    first->onComplete = [&](WebRequest&) {
        second = WebRequest::Get(server.Url("/echo"));
        second->onComplete = [](WebRequest&) { throw std::runtime_error("callback bug"); };
        second->Send();
    };
    first->Send();
    // second stays null until the first callback has run, so it is tested before use.
    ASSERT_TRUE(PumpUntil([&] { return second && second->isDone(); }));
    EXPECT_EQ(second->error(), "");
}

TEST_F(WebRequestTest, QueryAndFormsAreEscaped) {
    // The URL already has a query, so the parameter is joined with & instead of a second question
    // mark.
    auto extended = WebRequest::Get(server.Url("/echo?v=2"), {{"a", "1"}});
    extended->Send();
    ASSERT_TRUE(PumpUntilDone(extended));
    EXPECT_THAT(extended->text(), StartsWith("GET /echo?v=2&a=1\n"));

    auto query = WebRequest::Get(server.Url("/echo"), {{"a", "1"}, {"b", "x y&z"}, {"名", "值"}});
    query->Send();
    ASSERT_TRUE(PumpUntilDone(query));
    // Names and values are escaped byte by byte in UTF-8: a space becomes %20, & becomes %26, and
    // each of the two Chinese characters becomes three escaped bytes.
    EXPECT_THAT(query->text(), StartsWith("GET /echo?a=1&b=x%20y%26z&%E5%90%8D=%E5%80%BC\n"));

    dw::WebForm form;
    form.AddField("name", "a b&c");
    form.AddField("city", "ü");
    auto post = WebRequest::PostForm(server.Url("/echo"), form);
    post->Send();
    ASSERT_TRUE(PumpUntilDone(post));
    // A form with text fields only is sent URL-encoded, with the same escaping as a query.
    EXPECT_EQ(post->text(), "POST /echo\napplication/x-www-form-urlencoded\nname=a%20b%26c&city=%C3%BC");

    // One binary part switches the whole form to multipart. The earlier fields are then sent as
    // they are, unescaped, each in its own part.
    form.AddBinary("upload", {0, 1, 2, 255}, "pic.png", "image/png");
    auto multi = WebRequest::PostForm(server.Url("/echo"), form);
    multi->Send();
    ASSERT_TRUE(PumpUntilDone(multi));
    const std::string body = multi->text();
    EXPECT_THAT(body, StartsWith("POST /echo\nmultipart/form-data; boundary="));
    EXPECT_THAT(body, HasSubstr("name=\"name\"\r\n\r\na b&c\r\n"));
    EXPECT_THAT(body, HasSubstr("name=\"city\"\r\n\r\nü\r\n"));
    // The length 4 is given explicitly, because a plain C string would end at the leading zero
    // byte.
    EXPECT_THAT(body, HasSubstr("name=\"upload\"; filename=\"pic.png\"\r\nContent-Type: image/png\r\n\r\n" +
                                std::string("\x00\x01\x02\xff", 4)));
}

}  // namespace

namespace {

// Each timeout is set alone to a value whose milliseconds fit no integer type. All are cut to
// 86400 s, one day, which is 86,400,000 ms and fits in 32 bits. The request must then succeed,
// which it couldn't if the conversion had wrapped to a tiny timeout.
TEST_F(WebRequestTest, AbsurdTimeoutsAreClampedAndRequestsStillWork) {
    struct Case {
        float WebRequest::Settings::*field;
        float value;
    };
    const Case cases[] = {{&WebRequest::Settings::totalTimeoutSeconds, 3e38f},
                          {&WebRequest::Settings::connectTimeoutSeconds, 3e38f},
                          {&WebRequest::Settings::stallTimeoutSeconds, 1e30f}};
    for (const Case& c : cases) {
        WebRequest::Settings s;
        s.*c.field = c.value;
        WebRequest::Settings::Set(s);
        // A dot binds tighter than .*, so c.field is read first and then picks the member of the
        // settings.
        EXPECT_EQ(WebRequest::Settings::Get().*c.field, 86400.0f);
        auto r = Fetch(server.Url("/text"));
        EXPECT_EQ(r->error(), "") << "a huge timeout is not a 1 ms one";
    }
}

}  // namespace
