// The dragonfly: a jittery drift inside its box, turned at the sides, climbing
// or sinking back in at 0.05 a frame whatever the draw, humming only on screen,
// and darting twice when pressed and released.
#include <cmath>

#include "LevelFixture.h"
#include "engine/ui/TweenPosition.h"
#include "game/level/DragonflyEvent.h"

using namespace dw;

namespace {

class Dragonfly : public dwtest::LevelFixture {
protected:
    void SetUp() override {
        BuildScene();
        holder = Holder("Meadow", {30, 0, 0});
        fly = Place("creatures/Dragonfly", holder, {0, 3, 0});
        ASSERT_NE(fly, nullptr);
        df = fly->GetComponent<DragonflyEvent>();
        df->F_FlyAroundMinX = -6;
        df->F_FlyAroundMaxX = 6;
        df->F_FlyAroundMinY = 1;
        df->F_FlyAroundMaxY = 5;
        LookAt(30, 3);
        h->Step(2);
    }
    Vector3 at() const { return fly->transform()->localPosition(); }
    void Put(Vector3 local) { fly->transform()->setLocalPosition(local); }
    int Count(const char* clip, const char* op) const {
        int n = 0;
        for (const auto& e : Events("sound"))
            if (e.value("clip", "") == clip && e.value("op", "") == op) ++n;
        return n;
    }

    Transform* holder = nullptr;
    GameObject* fly = nullptr;
    DragonflyEvent* df = nullptr;
};

TEST_F(Dragonfly, BelowItsFloorItClimbsAndAboveItsCeilingItSinks) {
    struct Case {
        float y, dy;
    };
    // Both in view: off screen it would not move at all.
    for (const Case c : {Case{-0.5f, 0.05f}, Case{7.5f, -0.05f}}) {
        Put({0, c.y, 0});
        for (int frame = 0; frame < 20; ++frame) {
            const float before = at().y;
            h->Step();
            ASSERT_NEAR(at().y - before, c.dy, 1e-4f) << "from y " << c.y << ", frame " << frame;
        }
    }
}

TEST_F(Dragonfly, TurnsAtTheSidesOfItsBox) {
    Put({6.5f, 3, 0});
    h->Step();
    EXPECT_FLOAT_EQ(df->stepX, -0.005f);
    EXPECT_EQ(fly->transform()->localRotation().eulerAngles().y, 0) << "unturned, its art looks the way it drifts (left)";
    const float x = at().x;
    h->Step();
    EXPECT_NEAR(at().x - x, -0.005f, 1e-5f);

    Put({-6.5f, 3, 0});
    h->Step();
    EXPECT_FLOAT_EQ(df->stepX, 0.005f);
    EXPECT_NEAR(fly->transform()->localRotation().eulerAngles().y, 180, 1e-3f);
    // Inside the box it drifts within a jitter of 0.005 x 8 a frame.
    for (int frame = 0; frame < 60; ++frame) {
        const Vector3 before = at();
        h->Step();
        EXPECT_LE(std::fabs(at().y - before.y), 0.04f + 1e-5f);
    }
}

TEST_F(Dragonfly, PressAndReleaseDartItTwice) {
    const Vector3 start = at();
    Press(fly);
    EXPECT_TRUE(df->isDarting);
    const Vector3 first = df->dartTarget;
    EXPECT_LE(std::fabs(first.x - start.x), 3 + 1e-4f);
    EXPECT_LE(std::fabs(first.y - start.y), 3 + 1e-4f);
    Release();
    EXPECT_TRUE(df->isDarting);
    EXPECT_EQ(Count("dragonfly_quick", "Play"), 2) << "one dart on the press, one on the release";
    // It gets where the second dart aimed (give or take the frame of drift after it).
    ASSERT_TRUE(h->StepUntil([&] { return !df->isDarting; }, 20));
    EXPECT_NEAR(at().x, df->dartTarget.x, 0.01f);
    EXPECT_NEAR(at().y, df->dartTarget.y, 0.05f);
    EXPECT_GE(Count("dragonfly_quick", "Stop"), 1);
    const Vector3 rest = at();
    h->Step(2);
    EXPECT_NE(at().x, rest.x) << "it drifts again once the dart is over";
}

TEST_F(Dragonfly, DartsBackIntoItsBoxNearItsSides) {
    struct Case {
        Vector3 from;
        int dx, dy;
    };
    // The box is x -6..6, y 1..5: within 3 of a side the dart goes 3 the other way. In a box this low both
    // y rules hold in its middle, and the floor's, tested last, wins.
    for (const Case c : {Case{{-4, 3, 0}, 3, 3}, Case{{4, 3, 0}, -3, 3}, Case{{0, 4.5f, 0}, 0, -3}, Case{{0, 1.5f, 0}, 0, 3}}) {
        Put(c.from);
        df->Dart();
        if (c.dx != 0) {
            EXPECT_EQ(df->dartX, c.dx) << c.from.x;
        }
        EXPECT_EQ(df->dartY, c.dy) << c.from.y;
        EXPECT_NEAR(df->dartTarget.x, c.from.x + float(df->dartX), 1e-5f);
        Seconds(0.3f);
    }
}

TEST_F(Dragonfly, HumsOnScreenAndStopsOffScreen) {
    EXPECT_GE(Count("dragonfly_loop", "Play"), 1);
    bool looped = false;
    for (const auto& e : Events("sound"))
        if (e.value("clip", "") == "dragonfly_loop" && e.value("op", "") == "Play") looped = e.value("loop", false);
    EXPECT_TRUE(looped);
    EXPECT_TRUE(AnimatorOf(fly)->enabled());

    LookAt(200);
    h->Step();
    EXPECT_EQ(Count("dragonfly_loop", "Stop"), 1);
    EXPECT_FALSE(AnimatorOf(fly)->enabled());
    const Vector3 parked = at();
    Seconds(1);
    EXPECT_EQ(at().x, parked.x) << "it drifted off screen";
    EXPECT_EQ(at().y, parked.y);

    LookAt(30, 3);
    h->Step();
    EXPECT_EQ(Count("dragonfly_loop", "Play"), 2);
    EXPECT_TRUE(AnimatorOf(fly)->enabled());
}

}  // namespace
