/*
 * Exercises delayed calls, random repeats, button bounces and web requests on the tool object
 * taken from App. Time moves only when a test steps the harness, so a test schedules work, steps a
 * known span and then reads counters or the tool's own lists. The web tests put a small loopback
 * server on a second thread and step the game until a callback has run.
 */
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/App.h"
#include "engine/net/WebRequest.h"
#include "game/services/MgrTool.h"

using namespace dw;

namespace {

class Tool : public dwtest::GameFixture {
protected:
    MgrTool* tool = App::Tool();
};

TEST_F(Tool, DelayCallFollowsGameTimeOrRealTime) {
    int scaled = 0, real = 0;
    tool->DelayCall(1.0f, [&] { ++scaled; }, false);
    tool->DelayCall(1.0f, [&] { ++real; }, true);
    // Both calls are already waiting when time stops. 1.05 s is just over their 1 s delay, so the
    // real-time call fires here and the scaled one needs another 1.05 s after the scale is back at
    // 1.
    Time::setTimeScale(0);
    h->StepSeconds(1.05f);
    EXPECT_EQ(scaled, 0) << "a paused game holds a scaled delayed call";
    EXPECT_EQ(real, 1);
    Time::setTimeScale(1);
    h->StepSeconds(1.05f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(Tool, ResetEffectsDropsPendingCallsTimersAndEffects) {
    int fired = 0;
    auto* button = GameObject::Create("button");
    tool->DelayCall(0.5f, [&] { ++fired; });
    tool->RepeatRandom(button, [&] { ++fired; }, 0.1f, 0.2f);
    tool->BounceScale(button);
    EXPECT_EQ(tool->_ShakeLists.size(), 1u);
    tool->ResetEffects();
    EXPECT_TRUE(tool->_ShakeLists.empty());
    EXPECT_TRUE(tool->repeatTimers.empty());
    // One second is longer than the 0.5 s delay and the longest repeat of 0.2 s, so anything that
    // survived the reset would have fired by now.
    h->StepSeconds(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(Tool, BounceScaleGuardsAgainstDoublePresses) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    tool->BounceScale(a);
    h->StepSeconds(0.1f);
    EXPECT_EQ(tool->_ShakeLists.size(), 1u);
    tool->BounceScale(b);
    EXPECT_EQ(tool->_ShakeLists.size(), 2u) << "another button in between is honoured";
    // This brings the first button to 0.7 s after its bounce: its sequence is over, and it is also
    // past the 0.5 s guard that the last bounce of this test relies on.
    h->StepSeconds(0.6f);
    EXPECT_TRUE(tool->_ShakeLists.empty());
    // Back to its scale after the sequence.
    EXPECT_NEAR(a->transform()->localScale().x, 1.0f, 1e-3);
    tool->BounceScale(a);
    EXPECT_EQ(tool->_ShakeLists.size(), 1u) << "more than 0.5 s later the same button bounces again";
}

TEST_F(Tool, WhilePausedTheSameButtonStaysGuardedUntilAnotherBounces) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    Time::setTimeScale(0);
    tool->BounceScale(a, 0, true);
    h->StepSeconds(1.0f);
    // An empty list here proves that the first bounce has finished, so the refusal that follows
    // comes from the guard and not from a sequence still running.
    ASSERT_TRUE(tool->_ShakeLists.empty());
    // Engine time has not moved, so "half a second since" never comes.
    tool->BounceScale(a, 0, true);
    EXPECT_TRUE(tool->_ShakeLists.empty());
    tool->BounceScale(b, 0, true);
    EXPECT_EQ(tool->_ShakeLists.size(), 1u);
    // No engine time has passed for this button either; it is accepted because the other button
    // has bounced since.
    tool->BounceScale(a, 0, true);
    EXPECT_EQ(tool->_ShakeLists.size(), 2u);
}

TEST_F(Tool, BounceWithRealTimeRunsWhilePaused) {
    auto* a = GameObject::Create("a");
    Time::setTimeScale(0);
    tool->BounceScale(a, 0.2f, true);
    h->StepSeconds(0.3f);
    EXPECT_GT(a->transform()->localScale().x, 1.0f);
    h->StepSeconds(0.6f);
    EXPECT_TRUE(tool->_ShakeLists.empty());
}

TEST_F(Tool, RepeatTimersStopWithTheirObject) {
    auto* o = GameObject::Create("o");
    int n = 0;
    float lastInterval = 0;
    tool->RepeatRandom(o, [&](float f) { ++n; lastInterval = f; }, 0.2f, 0.3f);
    h->StepSeconds(2);
    // Two seconds hold at least six intervals of 0.3 s (2 / 0.3 = 6.67). Asking for five leaves
    // room for calls that wait for the next frame.
    EXPECT_GE(n, 5);
    EXPECT_GE(lastInterval, 0.2f);
    EXPECT_LE(lastInterval, 0.3f);
    Destroy(o);
    h->Step();
    // The count is taken after the step that follows Destroy, so a last call during that step
    // would not be mistaken for a timer that lives on.
    const int after = n;
    h->StepSeconds(1);
    EXPECT_EQ(n, after);
    EXPECT_TRUE(tool->repeatTimers.empty());
}

TEST_F(Tool, RandomExceptNeverGivesTheExcludedValue) {
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive: from 0, 1 and 2 with 1 left out, only 0 and 2 remain.
        const int v = MgrTool::RandomExcept(0, 3, 1);
        EXPECT_TRUE(v == 0 || v == 2);
    }
}

// A one-shot HTTP server on 127.0.0.1 that records the request line and answers with `body`.
struct OneShotServer {
    int fd = -1;
    int port = 0;
    std::string requestLine;
    std::thread thread;
    explicit OneShotServer(std::string body) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is still 0, so the system picks a free one, and getsockname reads back
        // which. Tests build their URL from it.
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // Listening starts before the thread does, so a client can connect even if accept has not
        // been reached yet.
        listen(fd, 1);
        thread = std::thread([this, body] {
            const int c = accept(fd, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            const ssize_t n = read(c, buf, sizeof buf);
            std::string req(buf, n > 0 ? size_t(n) : 0);
            requestLine = req.substr(0, req.find("\r\n"));
            const std::string resp = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + body;
            (void)!write(c, resp.data(), resp.size());
            close(c);
        });
    }
    ~OneShotServer() {
        // On Linux this wakes an accept that is still blocked, which then returns a negative value
        // and ends the thread. Without it the join would hang in a test where no client ever
        // connected.
        shutdown(fd, SHUT_RDWR);
        close(fd);
        if (thread.joinable()) thread.join();
    }
};

TEST_F(Tool, WebGetBuildsTheQueryWithAFinalAmpersand) {
    OneShotServer server("hello");
    // The callback gets pointers, and a null one leaves its string alone, so "none" at the end
    // means that no error was passed.
    std::string error = "none", text;
    bool done = false;
    tool->StartRoutine(tool->WebGet("http://127.0.0.1:" + std::to_string(server.port) + "/get", {{"a", "1"}, {"b", "2"}},
                                    [&](const std::string* e, const std::string* t) {
                                        if (e) error = *e;
                                        if (t) text = *t;
                                        done = true;
                                    }));
    // The answer arrives in real time while steps are simulated, so each check waits for network
    // activity instead of using up the 500 steps at once.
    ASSERT_TRUE(h->StepUntil([&] { WebRequest::WaitForActivity(20); return done; }, 500));
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(error, "none");
    EXPECT_EQ(server.requestLine, "GET /get?a=1&b=2& HTTP/1.1");
}

TEST_F(Tool, WebPostWithAnEmptyAnswerReportsFailure) {
    OneShotServer server("");
    std::string failure;
    bool succeeded = false;
    WebForm form;
    form.AddField("k", "v");
    tool->WebPost("http://127.0.0.1:" + std::to_string(server.port) + "/post", form, [&](const std::string&) { succeeded = true; },
                  [&](const std::string& f) { failure = f; });
    // Either callback ends the wait, so a wrong success fails at once on the next check instead of
    // running out of steps.
    ASSERT_TRUE(h->StepUntil([&] { WebRequest::WaitForActivity(20); return !failure.empty() || succeeded; }, 500));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(failure, "服务器返回数据为空！");
}

}  // namespace
