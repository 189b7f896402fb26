/*
 * Plays tweens through the engine harness and reads the animated values back from transforms,
 * sprites and panels. A table of kinds sends position, scale, rotation and alpha through the same
 * two checks; the later tests mostly use TweenPosition, whose x is easy to follow. A test starts a
 * tween, adjusts its fields before the first frame, steps the clock a little past the expected end
 * and then compares. Values written by Sample, ResetToBeginning or a zero duration are read
 * without stepping. The time scale is shared by the tests, so the fixture puts it back.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "UITestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIPanel.h"

using namespace dw;

namespace {

// gtest builds a new fixture for each test, so every test has its own harness, and objects made in
// a test body are created while that harness is alive.
class Tweens : public ::testing::Test {
protected:
    // The scale is set through a static call and is not tied to h. Resetting it here also covers a
    // test that returns early while it is 0.
    void TearDown() override { Time::setTimeScale(1); }
    Harness h;
};

// One kind of tween seen through one float: what it starts from, where Begin sends it, and how to read it.
struct Kind {
    // Goes into SCOPED_TRACE, so a failure inside the loop says which row it came from.
    const char* name;
    std::function<void(GameObject*)> setStart;               // start value 0
    std::function<UITweener*(GameObject*, float)> begin;     // towards 10 (alpha: towards 1)
    std::function<float(GameObject*)> read;
    // Bounds are written as shares of this, so one check fits both ranges: 0.2 of the way is 2 for
    // a position and 0.2 for an alpha.
    float target;
};

// Within a row setStart must run first: for alpha it also adds the sprite that begin and read work
// on. The position rows keep y at 5 at both ends, so only x has a distance to cover. The two
// position rows differ in the last argument of Begin and in which position they set and read.
const Kind kKinds[] = {
    {"position", [](GameObject* go) { go->transform()->setLocalPosition({0, 5, 0}); },
     [](GameObject* go, float d) -> UITweener* { return TweenPosition::Begin(go, d, {10, 5, 0}); },
     [](GameObject* go) { return go->transform()->localPosition().x; }, 10},
    {"world position", [](GameObject* go) { go->transform()->setPosition({0, 5, 0}); },
     [](GameObject* go, float d) -> UITweener* { return TweenPosition::Begin(go, d, {10, 5, 0}, true); },
     [](GameObject* go) { return go->transform()->position().x; }, 10},
    {"scale", [](GameObject* go) { go->transform()->setLocalScale({0, 1, 1}); },
     [](GameObject* go, float d) -> UITweener* { return TweenScale::Begin(go, d, {10, 1, 1}); },
     [](GameObject* go) { return go->transform()->localScale().x; }, 10},
    {"rotation", [](GameObject* go) { go->transform()->setLocalEulerAngles({0, 0, 0}); },
     [](GameObject* go, float d) -> UITweener* { return TweenRotation::Begin(go, d, Vector3{0, 0, 10}); },
     [](GameObject* go) { return go->transform()->localEulerAngles().z; }, 10},
    {"alpha", [](GameObject* go) { go->AddComponent<UISprite>()->setAlpha(0); },
     [](GameObject* go, float d) -> UITweener* { return TweenAlpha::Begin(go, d, 1); },
     [](GameObject* go) { return go->GetComponent<UISprite>()->alpha(); }, 1},
};

TEST_F(Tweens, BeginPlaysOnceFromTheCurrentValueAndLandsExactlyOnTheTarget) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameObject* parent = GameObject::Create("parent");
        // The offset separates world from local space. For the world row, x from 0 to 10 means
        // local x from -3 to 7, so a tween that mixed up the two spaces would miss its target by
        // 3.
        parent->transform()->setPosition({3, 0, 0});
        GameObject* go = uitest::MakeChild("thing", parent);
        k.setStart(go);
        UITweener* t = k.begin(go, 0.5f);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->enabled());
        h.Step();
        EXPECT_NEAR(k.read(go), 0, 1e-4) << "the first frame shows the start value";
        // Half of the 0.5 s duration. The bounds are wide, 2 to 8 for a target of 10, because the
        // exact middle depends on the easing and on how the frames fall.
        h.StepSeconds(0.25f);
        EXPECT_GT(k.read(go), 0.2f * k.target);
        EXPECT_LT(k.read(go), 0.8f * k.target);
        // Brings the total to at least 0.55 s, past the 0.5 s duration, so the end must have been
        // reached.
        h.StepSeconds(0.3f);
        EXPECT_NEAR(k.read(go), k.target, 1e-4);
        EXPECT_FALSE(t->enabled()) << "a finished Once tween switches itself off";
        EXPECT_FLOAT_EQ(t->tweenFactor(), 1);
        // Extra frames after the end: a finished tween must neither move the value on nor start
        // again.
        h.Step(5);
        EXPECT_NEAR(k.read(go), k.target, 1e-4);
        DestroyImmediate(parent);
    }
}

// There is no step between begin and read, so Begin itself has to write the end value and switch
// the tween off.
TEST_F(Tweens, ZeroDurationJumpsToTheEndAtOnceAndStops) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameObject* go = GameObject::Create("thing");
        k.setStart(go);
        UITweener* t = k.begin(go, 0);
        EXPECT_NEAR(k.read(go), k.target, 1e-4) << "before any frame";
        EXPECT_FALSE(t->enabled());
        DestroyImmediate(go);
    }
}

// The first tween is interrupted half way through its 1 s, and a second Begin sends the same
// component back to 0 in 0.2 s. The object must not jump: the new start is the x it had at that
// moment.
TEST_F(Tweens, BeginReusesTheTweenAndRestartsFromWhereTheObjectIsNow) {
    GameObject* go = GameObject::Create("thing");
    TweenPosition* a = TweenPosition::Begin(go, 1, {100, 0, 0});
    int finished = 0;
    a->AddOnFinished(a, [&] { ++finished; });
    h.StepSeconds(0.5f);
    const float halfway = go->transform()->localPosition().x;
    EXPECT_GT(halfway, 10);
    TweenPosition* b = TweenPosition::Begin(go, 0.2f, {0, 0, 0});
    EXPECT_EQ(a, b);
    // Equal pointers alone would not rule out a second component added beside the first; the count
    // does.
    EXPECT_EQ(go->GetComponents<TweenPosition>().size(), 1u);
    EXPECT_FLOAT_EQ(b->from.x, halfway);
    EXPECT_FLOAT_EQ(b->tweenFactor(), 0);
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
    EXPECT_EQ(finished, 0) << "Begin clears the listeners of the tween it takes over";
}

// The component is added by hand and from, to and duration are set before the first frame. No play
// call is needed for the first run, since a new tween starts enabled and forward.
TEST_F(Tweens, PlayReverseReturnsToTheStartAndEachEndCallsOnFinished) {
    GameObject* go = GameObject::Create("thing");
    TweenPosition* t = go->AddComponent<TweenPosition>();
    t->from = {-50, 0, 0};
    t->to = {50, 0, 0};
    t->duration = 0.4f;
    int finished = 0;
    // current() names the tween only while its listeners run; after the step it is null again, as
    // checked below.
    t->AddOnFinished(t, [&] {
        ++finished;
        EXPECT_EQ(UITweener::current(), t);
    });
    h.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 50);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(UITweener::current(), nullptr);

    // The tween switched itself off at the end, so PlayReverse also has to enable it again.
    t->PlayReverse();
    EXPECT_TRUE(t->enabled());
    EXPECT_EQ(t->direction(), UITweener::Direction::Reverse);
    // Half of 0.4 s takes x from 50 to around 0; the limits of -40 and 40 only rule out that it is
    // still near an end.
    h.StepSeconds(0.2f);
    EXPECT_GT(go->transform()->localPosition().x, -40);
    EXPECT_LT(go->transform()->localPosition().x, 40);
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -50);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(finished, 2);

    // Reversing in the middle turns round where it is.
    t->PlayForward();
    h.StepSeconds(0.2f);
    const float mid = go->transform()->localPosition().x;
    t->PlayReverse();
    // A single frame is enough to see the turn: x must already be below mid.
    h.Step();
    EXPECT_LT(go->transform()->localPosition().x, mid);
}

// The start depends on the direction: forward it is the old scale of 1, in reverse it is the
// target of 2. Neither check steps a frame, so the reset has to write the scale at once.
TEST_F(Tweens, ResetToBeginningShowsTheStartOfTheCurrentDirection) {
    GameObject* go = GameObject::Create("thing");
    TweenScale* t = TweenScale::Begin(go, 0.3f, {2, 2, 2});
    h.StepSeconds(0.4f);
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);
    t->PlayReverse();
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
}

TEST_F(Tweens, IgnoreTimeScaleKeepsPlayingWhileTheGameIsPaused) {
    GameObject* realtime = GameObject::Create("realtime");
    GameObject* scaled = GameObject::Create("scaled");
    TweenPosition* a = TweenPosition::Begin(realtime, 0.5f, {10, 0, 0});
    TweenPosition* b = TweenPosition::Begin(scaled, 0.5f, {10, 0, 0});
    // Both flags are set explicitly, so the test does not depend on the default.
    a->ignoreTimeScale = true;
    b->ignoreTimeScale = false;
    Time::setTimeScale(0);
    // A full second of frames at scale 0 is twice the duration of the first tween, while the
    // second gets no time at all and has to stay enabled at its start.
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(realtime->transform()->localPosition().x, 10);
    EXPECT_FALSE(a->enabled());
    EXPECT_FLOAT_EQ(scaled->transform()->localPosition().x, 0);
    EXPECT_TRUE(b->enabled());
    Time::setTimeScale(1);
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(scaled->transform()->localPosition().x, 10);
}

// Playing runs from 0.5 s to 1 s. The checks fall at about 0.45 s, still waiting; 0.75 s, half way
// through; and 1.15 s, finished.
TEST_F(Tweens, DelayHoldsTheStartOnTheTweensClock) {
    GameObject* go = GameObject::Create("thing");
    TweenPosition* t = TweenPosition::Begin(go, 0.5f, {10, 0, 0});
    t->delay = 0.5f;
    t->ignoreTimeScale = false;
    h.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
    h.StepSeconds(0.3f);
    EXPECT_GT(go->transform()->localPosition().x, 1);
    EXPECT_LT(go->transform()->localPosition().x, 9);
    h.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10);
}

TEST_F(Tweens, PingPongTurnsAtEachEndAndLoopStartsOverBothKeepPlaying) {
    struct Case {
        UITweener::Style style;
        // Both styles are at 0.5 at both times, so the factor cannot tell them apart; the
        // direction does. At 1.5 s PingPong is half way back, while Loop is half way through its
        // second pass.
        float at15, at25;  // expected factor 1.5 s and 2.5 s in, for a 1 s linear tween
        UITweener::Direction dirAt15;
    };
    for (const Case& c : {Case{UITweener::Style::PingPong, 0.5f, 0.5f, UITweener::Direction::Reverse},
                          Case{UITweener::Style::Loop, 0.5f, 0.5f, UITweener::Direction::Forward}}) {
        SCOPED_TRACE(int(c.style));
        GameObject* go = GameObject::Create("thing");
        TweenPosition* t = TweenPosition::Begin(go, 1, {100, 0, 0});
        t->style = c.style;
        h.Step();  // the first frame starts it
        h.StepSeconds(1.5f);
        // A slack of 0.02 is 20 ms of a 1 s tween, room for the clock not landing exactly on the
        // time. The position check allows the same share, 2 of 100.
        EXPECT_NEAR(t->tweenFactor(), c.at15, 0.02);
        EXPECT_EQ(t->direction(), c.dirAt15);
        EXPECT_NEAR(go->transform()->localPosition().x, 100 * c.at15, 2);
        h.StepSeconds(1.0f);
        EXPECT_NEAR(t->tweenFactor(), c.at25, 0.02);
        EXPECT_TRUE(t->enabled());
        // At 2.5 s PingPong is on its third leg, 0 to 1 again, so it has turned at the lower end
        // as well.
        if (c.style == UITweener::Style::PingPong) {
            EXPECT_EQ(t->direction(), UITweener::Direction::Forward);
        }
        DestroyImmediate(go);
    }
}

// EvaluateMethod is called without an object or a frame. The ease argument matters for the Easing
// row; the others pass Linear as a filler.
TEST_F(Tweens, MethodsRunFromZeroToOneAndShapeTheMiddle) {
    using M = UITweener::Method;
    struct Case {
        M method;
        Ease ease;
        float mid;
    };
    // Values at 0.5: the sine curves give about 0.293 for EaseIn and 0.707 for EaseOut. BounceOut
    // is 7.5625 * (0.5 - 6/11)^2 + 0.75 = 0.765625, and BounceIn is its mirror, 0.234375.
    // EaseInQuad is 0.5 squared.
    const Case cases[] = {{M::Linear, Ease::Linear, 0.5f},
                          {M::EaseIn, Ease::Linear, 1 - std::sin(0.25f * kPi)},
                          {M::EaseOut, Ease::Linear, std::sin(0.25f * kPi)},
                          {M::EaseInOut, Ease::Linear, 0.5f},
                          {M::BounceOut, Ease::Linear, 0.765625f},
                          {M::BounceIn, Ease::Linear, 1 - 0.765625f},
                          {M::Easing, Ease::EaseInQuad, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.method));
        EXPECT_NEAR(UITweener::EvaluateMethod(c.method, c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(UITweener::EvaluateMethod(c.method, c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(UITweener::EvaluateMethod(c.method, c.ease, 0.5f), c.mid, 1e-4);
    }
    // EaseInOut meets Linear at 0.5, so only the quarter points show its shape: slower before the
    // middle and ahead after it.
    EXPECT_LT(UITweener::EvaluateMethod(M::EaseInOut, Ease::Linear, 0.25f), 0.25f);
    EXPECT_GT(UITweener::EvaluateMethod(M::EaseInOut, Ease::Linear, 0.75f), 0.75f);
}

TEST_F(Tweens, TheCurveShapesTheEasedFactor) {
    GameObject* go = GameObject::Create("thing");
    TweenPosition* t = TweenPosition::Begin(go, 0.5f, {10, 0, 0});
    // Overshoots to twice the distance and comes back: the curve gives the share of the way.
    t->animationCurve = AnimationCurve({{0, 0}, {0.5f, 2}, {1, 1}}, CurveInterpolation::Linear);
    // The curve gives 2 at 0.5, so x is 0 + 10 * 2 = 20, beyond the target. At 0.25 it is half way
    // up to 2, so x is 10.
    t->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 20);
    t->Sample(0.25f, false);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10);
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10);
}

TEST_F(Tweens, AListenerThatPlaysTheTweenBackDoesNotRecurse) {
    GameObject* go = GameObject::Create("thing");
    TweenPosition* t = TweenPosition::Begin(go, 0.2f, {10, 0, 0});
    int calls = 0;
    t->AddOnFinished(t, [&] {
        // Replays on the first end only; without the count the tween would start again at its
        // second end too.
        if (++calls == 1) t->PlayReverse();
    });
    h.StepSeconds(0.3f);
    EXPECT_EQ(calls, 1);
    // Finishing switches a tween off, but a restart made by the listener has to outlast that. Only
    // about 0.1 s of the 0.2 s way back has passed, so the second call is still to come.
    EXPECT_TRUE(t->enabled());
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(Tweens, OneShotListenersAreRemovedAfterTheirCall) {
    GameObject* go = GameObject::Create("thing");
    TweenPosition* t = TweenPosition::Begin(go, 0.1f, {10, 0, 0});
    int once = 0, always = 0;
    // The last argument makes it a one-shot. Two ends follow, one forward and one in reverse, so
    // the counts must be 1 and 2.
    t->AddOnFinished(t, [&] { ++once; }, true);
    t->AddOnFinished(t, [&] { ++always; });
    h.StepSeconds(0.2f);
    t->PlayReverse();
    h.StepSeconds(0.2f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
}

// Neither object has a widget, so the tween has to find the panel's alpha or the renderer's colour
// instead.
TEST_F(Tweens, TweenAlphaFadesAPanelOrASpriteRenderer) {
    GameObject* panelObject = GameObject::Create("panel");
    auto* panel = panelObject->AddComponent<UIPanel>();
    GameObject* spriteObject = GameObject::Create("sprite");
    auto* sr = spriteObject->AddComponent<SpriteRenderer>();
    sr->setColor({1, 0.5f, 0.25f, 1});
    TweenAlpha::Begin(panelObject, 0.2f, 0.25f);
    TweenAlpha::Begin(spriteObject, 0.2f, 0);
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
    EXPECT_FLOAT_EQ(sr->color().a, 0);
    EXPECT_FLOAT_EQ(sr->color().g, 0.5f) << "only the alpha changes";
}

TEST_F(Tweens, DestroyingATweenOrItsObjectMidWayIsQuiet) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    TweenScale* ta = TweenScale::Begin(a, 1, {2, 2, 2});
    TweenScale::Begin(b, 1, {2, 2, 2});
    // A few frames first, so both tweens have started and are far from their end when they are
    // destroyed.
    h.Step(3);
    DestroyImmediate(ta);
    DestroyImmediate(b);
    // Longer than the 1 s duration: a tween that was still running would have brought the scale to
    // 2.
    h.StepSeconds(1.2f);
    EXPECT_LT(a->transform()->localScale().x, 2) << "the removed tween stopped where it was";
    EXPECT_EQ(TweenScale::Begin(nullptr, 1, {1, 1, 1}), nullptr);
}

TEST_F(Tweens, ContentPlacesADisabledTweenThatCodePlaysLater) {
    const nlohmann::json objects = nlohmann::json::parse(R"([
      { "name": "Logo", "transform": { "position": [0, 0, 0] },
        "components": [ { "type": "TweenPosition", "enabled": false, "from": [0, 0, 0], "to": [0, -15, 0],
                          "duration": 0.5, "method": "EaseOut", "style": "Once", "ignoreTimeScale": false } ] } ])");
    // Collects the errors of building and materializing, so the count is checked after both.
    LoadContext ctx;
    ctx.file = "inline";
    auto roots = ContentLoader::BuildObjects(objects, ctx);
    ContentLoader::Materialize(roots, SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(ctx.errors, 0);
    GameObject* logo = GameObject::Find("Logo");
    ASSERT_NE(logo, nullptr);
    auto* t = logo->GetComponent<TweenPosition>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->method, UITweener::Method::EaseOut);
    EXPECT_FALSE(t->ignoreTimeScale);
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(logo->transform()->localPosition().y, 0) << "a disabled tween does not play";
    // Must run from code, as the file leaves the tween disabled; y then goes from 0 to -15 within
    // 0.5 s.
    t->PlayForward();
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(logo->transform()->localPosition().y, -15);
}

}  // namespace
