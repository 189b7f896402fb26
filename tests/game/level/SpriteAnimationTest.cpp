// Frame animations on a UI sprite: the frames are the atlas's sprites with the
// prefix, in name order; how a pass starts, steps, ends and loops.
#include "LevelFixture.h"
#include "engine/render/Atlas.h"
#include "engine/ui/UISprite.h"
#include "game/level/SpriteAnimation.h"

using namespace dw;

namespace {

// The common UI atlas has six sprites named "button_...": back, close, home, ok, ok_home, play.
const std::vector<std::string> kFrames = {"button_back", "button_close", "button_home", "button_ok", "button_ok_home", "button_play"};

// Each test calls Make once, with a lambda for the fields it cares about, then reads the animation
// through shown and NextShown. Time passes only when the harness is stepped, so timings are
// compared with a tolerance.
class Frames : public dwtest::LevelFixture {
protected:
    // An animation set up as content would set it, started (Start runs before the next frame).
    SpriteAnimation* Make(const std::function<void(SpriteAnimation&)>& configure) {
        auto* go = GameObject::Create("Frames");
        // Kept inactive until configure has run, so the animation comes alive with its fields
        // already set rather than with the defaults.
        go->SetActive(false);
        sprite = go->AddComponent<UISprite>();
        anim = go->AddComponent<SpriteAnimation>();
        anim->m_Prefix = "button_";
        configure(*anim);
        go->SetActive(true);
        // Without this step Start would not have run, and the caller would read a sprite the
        // animation has not touched yet.
        h->Step();
        return anim;
    }
    const std::string& shown() const { return sprite->spriteName; }
    // Steps until the frame shown changes; returns it (empty after `frames` without a change).
    std::string NextShown(int frames = 120) {
        const std::string was = shown();
        for (int i = 0; i < frames; ++i) {
            h->Step();
            if (shown() != was) return shown();
        }
        return {};
    }
    UISprite* sprite = nullptr;
    SpriteAnimation* anim = nullptr;
};

TEST_F(Frames, TheFramesAreThePrefixedSpritesInNameOrderAndLoop) {
    Make([](SpriteAnimation&) {});
    EXPECT_EQ(anim->frameNames, kFrames);
    EXPECT_EQ(anim->m_FixedDeltas, std::vector<float>(6, 0.1f)) << "the default delta for every frame";
    EXPECT_EQ(shown(), "button_back");
    std::vector<std::string> seen;
    // Seven changes over six frames: five reach button_play, the sixth wraps to button_back and
    // the seventh shows that the new pass carries on.
    for (int i = 0; i < 7; ++i) seen.push_back(NextShown());
    EXPECT_EQ(seen, (std::vector<std::string>{"button_close", "button_home", "button_ok", "button_ok_home", "button_play", "button_back",
                                              "button_close"}));
    EXPECT_TRUE(anim->IsAnimating());
}

TEST_F(Frames, FirstFrameStopsOnFrameZeroAfterOnePassEvenWhenSetToLoop) {
    Make([](SpriteAnimation& a) {
        a.m_LastFrameType = LastFrameType::FirstFrame;
        a.m_Loop = true;
        a.m_StartFrame = 2;
    });
    // configure set this to true, so starting with FirstFrame is what cleared it.
    EXPECT_FALSE(anim->m_Loop);
    EXPECT_EQ(shown(), "button_home");
    // From frame 2 the pass has four frames left, 4 x 0.1 = 0.4 s, so 1.5 s is well past its end.
    Seconds(1.5f);
    EXPECT_FALSE(anim->IsAnimating());
    EXPECT_EQ(shown(), "button_back") << "it ends on frame 0";
    Seconds(1);
    EXPECT_EQ(shown(), "button_back");
}

TEST_F(Frames, EmptyHidesTheSpriteAfterOnePass) {
    Make([](SpriteAnimation& a) { a.m_LastFrameType = LastFrameType::Empty; });
    EXPECT_FALSE(anim->IsHidden());
    // A whole pass takes 6 x 0.1 = 0.6 s.
    Seconds(1);
    EXPECT_FALSE(anim->IsAnimating());
    EXPECT_TRUE(anim->IsHidden());
}

TEST_F(Frames, BackwardFromFrameZeroStartsAtTheLastFrame) {
    // With auto play off the sprite still stands on frame 0 when PlayFrames is called, which is
    // the case under test.
    Make([](SpriteAnimation& a) { a.m_AutoPlay = false; });
    anim->PlayFrames(false);
    EXPECT_EQ(shown(), "button_play");
    EXPECT_EQ(NextShown(), "button_ok_home");
    EXPECT_EQ(NextShown(), "button_ok");
    // From a frame other than 0 it goes on backwards from there.
    anim->PauseFrames();
    anim->PlayFrames(false);
    EXPECT_EQ(shown(), "button_ok");
    EXPECT_EQ(NextShown(), "button_home");
}

TEST_F(Frames, ABackwardLoopComesRoundFromTheLastFrame) {
    Make([](SpriteAnimation& a) { a.m_AutoPlay = false; });
    anim->PlayFrames(false);
    std::vector<std::string> seen{shown()};
    // Five changes count down to button_back; the sixth must wrap to button_play.
    for (int i = 0; i < 6; ++i) seen.push_back(NextShown());
    EXPECT_EQ(seen, (std::vector<std::string>{"button_play", "button_ok_home", "button_ok", "button_home", "button_close", "button_back",
                                              "button_play"}));
}

TEST_F(Frames, TheDelayKeepsItHiddenAndStill) {
    Make([](SpriteAnimation& a) {
        a.m_StartHide = true;
        a.m_Delay = 0.5f;
    });
    const float start = Time::time();
    EXPECT_TRUE(anim->IsHidden());
    Seconds(0.4f);
    EXPECT_TRUE(anim->IsHidden());
    // Now at 0.55 s: past the 0.5 s delay, but before the first frame ends at 0.6 s.
    Seconds(0.15f);
    EXPECT_FALSE(anim->IsHidden());
    // The first frame is shown for its 0.1 s once the delay is over.
    EXPECT_EQ(shown(), "button_back");
    EXPECT_EQ(NextShown(), "button_close");
    EXPECT_NEAR(Time::time() - start, 0.5f + 0.1f, 0.04f);
}

TEST_F(Frames, EachFrameLastsItsOwnDelta) {
    // The long first delta tells a per-frame time from the 0.1 s default.
    Make([](SpriteAnimation& a) { a.m_FixedDeltas = {0.5f, 0.1f, 0.1f, 0.1f, 0.1f}; });
    const float start = Time::time();
    EXPECT_EQ(NextShown(), "button_close");
    EXPECT_NEAR(Time::time() - start, 0.5f, 0.04f);
    // Timed from the change itself, so an error in the first frame does not carry over.
    const float close = Time::time();
    EXPECT_EQ(NextShown(), "button_home");
    EXPECT_NEAR(Time::time() - close, 0.1f, 0.04f);
}

TEST_F(Frames, ANewPrefixRebuildsTheFrames) {
    Make([](SpriteAnimation&) {});
    // No step follows, so the list has to be rebuilt within the call.
    anim->SetPrefix("lock_");
    EXPECT_EQ(anim->frameNames, (std::vector<std::string>{"lock_closed", "lock_open"}));
    anim->SetPrefix("");
    EXPECT_EQ(anim->frameNames.size(), sprite->atlas()->spriteNames().size()) << "no prefix: every sprite";
}

TEST_F(Frames, StopAtFrameShowsThatFrameInFull) {
    // Starts hidden and not playing, so StopAtFrame itself has to reveal the sprite.
    Make([](SpriteAnimation& a) { a.m_StartHide = true; a.m_AutoPlay = false; });
    ASSERT_TRUE(anim->IsHidden());
    anim->StopAtFrame(3);
    EXPECT_EQ(shown(), "button_ok");
    EXPECT_FALSE(anim->IsHidden());
    EXPECT_FALSE(anim->IsAnimating());
    // Five default deltas long: a running animation would have moved on.
    Seconds(0.5f);
    EXPECT_EQ(shown(), "button_ok");
}

}  // namespace
