/*
 * Checks who hears a signal: handlers tied to an owner component, handlers tied to a subscription
 * handle, and what happens when an owner, a handle or the signal itself goes away, even in the
 * middle of an emit. Handlers append to lists that the tests compare, so both the order and the
 * number of calls count. `count()` then shows whether dead handlers were really dropped or merely
 * skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

using namespace dw;

namespace {

struct Listener : Component {
    std::vector<int> heard;
};

class Signals : public ::testing::Test {
protected:
    Harness h;
    // Declared after `h`, so it is destroyed first, while the engine still exists.
    Signal<int> signal;

    Listener* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
};

TEST_F(Signals, ADestroyedOwnersHandlerIsSkippedAndDropped) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    std::vector<std::string> calls;
    signal.Connect(a, [&calls](int v) { calls.push_back("a" + std::to_string(v)); });
    signal.Connect(b, [&calls](int v) { calls.push_back("b" + std::to_string(v)); });
    signal.Emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));

    // Destroy takes effect at the end of the frame; until then the owner still hears.
    Destroy(a->gameObject());
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
    h.Step();
    signal.Emit(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2", "b3"}));
    // Only b's handler is left; a's was removed, not just passed over.
    EXPECT_EQ(signal.count(), 1);
}

TEST_F(Signals, AnOwnerDestroyedByAnEarlierHandlerOfTheSameEmitIsNotCalled) {
    Listener* killer = Make("killer");
    Listener* victim = Make("victim");
    // Connected before the victim's handler, and handlers run in the order they were connected, so
    // the victim is gone by the time its turn comes.
    Connection kill = signal.Connect(killer, [victim](int) { DestroyImmediate(victim->gameObject()); });
    // The handler captures a raw pointer: a call after the destruction would read freed memory under ASan.
    signal.Connect(victim, [victim](int v) { victim->heard.push_back(v); });
    signal.Emit(7);
    EXPECT_EQ(signal.count(), 1);
    // The killer's lambda holds the victim's pointer, now dangling, so it has to be disconnected
    // before the next emit.
    kill.Disconnect();
    h.Step();
    signal.Emit(8);
    EXPECT_EQ(signal.count(), 0);
}

TEST_F(Signals, ASubscriptionHandleEndsItsSubscriptionWhenItGoes) {
    std::vector<int> heard;
    {
        Subscription sub = signal.Subscribe([&heard](int v) { heard.push_back(v); });
        signal.Emit(1);
        EXPECT_TRUE(sub.connected());
    }
    signal.Emit(2);
    EXPECT_EQ(heard, std::vector<int>{1});

    // Lives outside the inner block, so the subscription moved into it must survive the end of
    // `sub`.
    Subscription moved;
    {
        Subscription sub = signal.Subscribe([&heard](int v) { heard.push_back(v); });
        moved = std::move(sub);
    }
    signal.Emit(3);
    moved.reset();
    signal.Emit(4);
    // 2 is missing because the first handle had gone out of scope, and 4 because `moved` was reset
    // just before it.
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    EXPECT_EQ(signal.count(), 0);
}

TEST_F(Signals, DisconnectDuringAnEmitStopsLaterHandlersAndAddsWaitForTheNextEmit) {
    Listener* a = Make("a");
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference, and filled in below
    // before anything is emitted.
    Connection second;
    signal.Connect(a, [&](int v) {
        calls.push_back("first" + std::to_string(v));
        second.Disconnect();
        signal.Connect(a, [&calls](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    second = signal.Connect(a, [&calls](int v) { calls.push_back("second" + std::to_string(v)); });
    signal.Emit(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first1"});
    EXPECT_FALSE(second.connected());
    calls.clear();
    signal.Emit(2);
    // Each emit adds one more handler. The one added during Emit(1) runs now; the one added during
    // Emit(2) does not, so "added2" appears once, not twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "added2"}));
}

TEST_F(Signals, ANullOrDeadOwnerIsRefusedAndCopiesCarryNoSubscriptions) {
    int heard = 0;
    EXPECT_FALSE(signal.Connect(nullptr, [&heard](int) { ++heard; }).connected());
    Listener* a = Make("a");
    DestroyImmediate(a->gameObject());
    EXPECT_FALSE(signal.Connect(a, [&heard](int) { ++heard; }).connected());
    signal.Emit(1);
    EXPECT_EQ(heard, 0);

    Listener* b = Make("b");
    signal.Connect(b, [&heard](int) { ++heard; });
    Signal<int> copy = signal;
    // The copy starts with no handlers, so b hears only the emit on the original below.
    copy.Emit(1);
    EXPECT_EQ(heard, 0);
    signal.Emit(1);
    EXPECT_EQ(heard, 1);
}

TEST_F(Signals, AConnectionOutlivingItsSignalIsHarmless) {
    Connection c;
    {
        Signal<> local;
        c = local.Connect(Make("a"), [] {});
        EXPECT_TRUE(c.connected());
    }
    // The connection notices that its signal is gone, and the Disconnect below then has nothing
    // left to do.
    EXPECT_FALSE(c.connected());
    c.Disconnect();
}

}  // namespace
