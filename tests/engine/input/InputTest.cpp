/*
 * Checks how Input turns SDL's mouse, touch, key and window events, and injected ones, into
 * fingers and keys. Most tests push hand-built events onto SDL's queue; PollAndStep then has Input
 * read the queue and runs the frame that processes them. A listener keeps each InputEvent in
 * `heard`, and Heard() turns them into text, so a test can check both the state after a frame and
 * the order of the events behind it. The coordinate test uses a Harness alone.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace dw;

namespace {

// Real SDL events through SDL's own queue, as the input phase reads them with a window.
class DeviceInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // SDL's queue is shared by the process; events left in it would show up in this test's
        // results.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        listener = Input::OnEvent.Subscribe([this](const InputEvent& e) { heard.push_back(e); });
    }
    // SDL counts starts and stops of a subsystem, so this balances the one in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL copies the event into its queue, so passing the address of the parameter is fine. A
    // result of 1 means it was queued; 0 would mean a filter dropped it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events keep their coordinates in different
        // members, so the type decides which one is filled. A motion event also carries the
        // buttons held, here the left one or none.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Touch positions are fractions of the window, 0 to 1, with y running downward.
    static SDL_Event Touch(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat;
        return e;
    }
    void PollAndStep() {
        // Polling has to come first: the step processes what Input has taken from the queue by
        // then.
        Input::PollSdlEvents();
        h.Step();
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const auto& e : heard) {
            std::string s = ToString(e.kind);
            // A back key prints as "back" whichever key it was; other keys print SDL's name.
            // Finger events print index and position.
            if (e.kind == InputEvent::Kind::KeyDown) s += e.back ? " back" : " " + std::string(SDL_GetKeyName(e.key));
            else s += " " + std::to_string(e.finger) + " " + std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y));
            out.push_back(s);
        }
        return out;
    }

    Harness h;
    Subscription listener;
    std::vector<InputEvent> heard;
};

TEST_F(DeviceInput, TheMouseIsFingerZeroWithTheOriginAtTheBottomLeft) {
    Push(Mouse(SDL_MOUSEMOTION, 5, 5, 0, SDL_BUTTON_RIGHT));  // moving with no button: nothing
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    PollAndStep();
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL counts y from the top: 720 - 20 = 700.
    EXPECT_EQ(Input::GetFinger(0)->position, Vector2(100, 700));

    Push(Mouse(SDL_MOUSEMOTION, 110, 30));
    Push(Mouse(SDL_MOUSEMOTION, 120, 40));  // same frame: only the newest position counts
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_RIGHT));
    PollAndStep();
    // A release away from the last known position is heard as a move and then an up, so listeners
    // see the finger arrive at (125,675) before it lifts.
    Push(Mouse(SDL_MOUSEBUTTONUP, 125, 45));
    PollAndStep();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down 0 100,700", "move 0 120,680", "move 0 125,675", "up 0 125,675"}));
}

TEST_F(DeviceInput, TouchesAndTheMouseEventsSdlMakesFromThemCountOnce) {
    // A touch, and the mouse copy SDL makes of it.
    Push(Touch(SDL_FINGERDOWN, 3, 11, 0.5f, 0.5f));
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. Counting it would put a
    // second finger at the same spot.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
    Push(Touch(SDL_FINGERMOTION, 3, 11, 0.5f, 0.25f));
    Push(Mouse(SDL_MOUSEMOTION, 640, 180, SDL_TOUCH_MOUSEID));
    // A down and a move in one frame are both heard, each with its own position; they are not
    // merged as two moves are.
    PollAndStep();
    EXPECT_EQ(Input::touchCount(), 1);
    Push(Touch(SDL_FINGERUP, 3, 11, 0.5f, 0.25f));
    Push(Mouse(SDL_MOUSEBUTTONUP, 640, 180, SDL_TOUCH_MOUSEID));
    PollAndStep();
    EXPECT_EQ(Input::touchCount(), 0);

    // The mouse, and the touch copy SDL can make of it.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The reverse case: SDL_MOUSE_TOUCHID marks a touch made from the mouse, and here the mouse
    // event is the one that counts.
    Push(Touch(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 10 / 1280.0f, 10 / 720.0f));
    PollAndStep();
    EXPECT_EQ(Input::touchCount(), 1);
    Push(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    Push(Touch(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 10 / 1280.0f, 10 / 720.0f));
    PollAndStep();

    // Ten events were pushed, five of them copies, and five are heard.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down 0 640,360", "move 0 640,540", "up 0 640,540",
                                                 "down 0 10,710", "up 0 10,710"}));
}

TEST_F(DeviceInput, EscapeBackSpaceAndTheDeviceBackButtonAreTheBackKeyForOneFrame) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    PollAndStep();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 1));  // auto-repeat
    PollAndStep();
    EXPECT_FALSE(Input::GetBackKeyDown()) << "only the frame it went down";
    EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE)) << "still held";
    Push(Key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    PollAndStep();
    EXPECT_FALSE(Input::GetKey(SDLK_ESCAPE));

    // No key-up is pushed for this key, so it is still held during the Backspace check, which
    // therefore has to come from a new press.
    Push(Key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    PollAndStep();
    EXPECT_TRUE(Input::GetBackKeyDown());

    Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
    PollAndStep();
    EXPECT_TRUE(Input::GetBackKeyDown());
    // Being a back key takes nothing from the key itself: it still answers to its own key code.
    EXPECT_TRUE(Input::GetKeyDown(SDLK_BACKSPACE));
    Push(Key(SDL_KEYUP, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
    PollAndStep();
    EXPECT_FALSE(Input::GetBackKeyDown());

    Push(Key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE));
    PollAndStep();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_FALSE(Input::GetKeyDown(SDLK_a));
}

TEST_F(DeviceInput, ListenersHearEveryProcessedEventWithItsFrame) {
    // Read before the step, which advances the count by one, hence frame + 1 below.
    const long frame = Time::frameCount();
    Input::InjectFingerDown(0, {1, 2});
    Input::InjectFingerMove(0, {3, 4});
    Input::InjectKeyDown("back");
    h.Step();
    ASSERT_EQ(heard.size(), 3u);
    for (const auto& e : heard) {
        EXPECT_EQ(e.frame, frame + 1);
        EXPECT_TRUE(e.injected);
    }
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down 0 1,2", "move 0 3,4", "key back"}));
    EXPECT_TRUE(Input::GetBackKeyDown());

    // What a listener injects waits for the next frame.
    heard.clear();
    Subscription echo = Input::OnEvent.Subscribe([](const InputEvent& e) {
        // If this down were processed at once, it would be heard right after the up in the same
        // frame.
        if (e.kind == InputEvent::Kind::FingerUp) Input::InjectFingerDown(e.finger, e.position);
    });
    // Finger 0 is still down from above. The up names no position, so it is reported at the last
    // one, (3,4).
    Input::InjectFingerUp(0);
    h.Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"up 0 3,4"}));
    // Both listeners leave before the echoed down is processed, so the finger count shows it while
    // `heard` stays at one event.
    echo.reset();
    listener.reset();
    h.Step();
    EXPECT_EQ(Input::touchCount(), 1) << "the echoed down was processed";
    EXPECT_EQ(heard.size(), 1u) << "removed listeners hear nothing more";
}

TEST_F(DeviceInput, InjectionsThatCannotHappenAreRefusedWithAWarning) {
    // Valid indexes run from 0 to kMaxFingers - 1. The second down on finger 1 is refused even
    // though the first has not been processed yet, so the check takes waiting injections into
    // account. Up 3 and move 4 name fingers that are not down, and the last two are out of range.
    Input::InjectFingerDown(1, {5, 5});
    Input::InjectFingerDown(1, {6, 6});
    Input::InjectFingerUp(3);
    Input::InjectFingerMove(4, {1, 1});
    Input::InjectFingerDown(Input::kMaxFingers, {1, 1});
    Input::InjectFingerDown(-1, {1, 1});
    h.Step();
    // Index 0 was free, but unlike a device finger an injected one is not moved to the lowest free
    // index.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down 1 5,5"})) << "an injected finger keeps the index it names";
    EXPECT_EQ(h.CountLog("is already down"), 1);
    EXPECT_EQ(h.CountLog("is not down"), 2);
    EXPECT_EQ(h.CountLog("out of range"), 2);

    EXPECT_TRUE(Input::InjectKeyDown("Space"));
    EXPECT_TRUE(Input::InjectKeyDown("F11"));
    EXPECT_FALSE(Input::InjectKeyDown("NoSuchKey"));
    EXPECT_TRUE(h.LogContains("unknown key name 'NoSuchKey'"));
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_F11));
    h.Step();
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE)) << "an injected key is a press: released the next frame";
}

TEST_F(DeviceInput, LosingFocusLiftsTheDeviceFingers) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    Push(Touch(SDL_FINGERDOWN, 1, 1, 0.1f, 0.1f));
    PollAndStep();
    // Injected before the queue is polled, so this down is already waiting when the focus loss
    // arrives, and it still survives.
    Input::InjectFingerDown(5, {1, 1});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    PollAndStep();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::fingers()[0].index, 5) << "injected fingers are the script's to lift";
}

TEST(Coordinates, TopLeftAndBottomLeftConvertBothWays) {
    Harness h;
    EXPECT_EQ(Input::screenHeight(), 720.0f);
    // Both conversions are the same flip, y becomes 720 - y with x unchanged, so applying one
    // after the other gives the point back: 44 to 676 to 44.
    EXPECT_EQ(Input::TopLeftToBottomLeft({10, 0}), Vector2(10, 720));
    EXPECT_EQ(Input::BottomLeftToTopLeft({10, 700}), Vector2(10, 20));
    EXPECT_EQ(Input::BottomLeftToTopLeft(Input::TopLeftToBottomLeft({33, 44})), Vector2(33, 44));
}

}  // namespace
