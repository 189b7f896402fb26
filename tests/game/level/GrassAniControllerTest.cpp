// The flowers: a tap closes an open flower; a closed or reopening one ignores
// taps; the end of its closing clip has it reopen a few whole seconds later.
#include "LevelFixture.h"
#include "game/level/GrassAniController.h"

using namespace dw;

namespace {

class Flower : public dwtest::LevelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        BuildScene();
        flower = Place(std::string("creatures/") + GetParam(), Holder("Flowers", {30, 0, 0}));
        ASSERT_NE(flower, nullptr);
        grass = flower->GetComponent<GrassAniController>();
        LookAt(30, 2);
        Seconds(0.3f);
    }
    GameObject* flower = nullptr;
    GrassAniController* grass = nullptr;
};

TEST_P(Flower, ClosesOnATapAndCannotBeClosedAgainWhileClosed) {
    ASSERT_EQ(State(flower), "idle");
    Tap(flower);
    EXPECT_EQ(State(flower), "Grass_Close");
    EXPECT_TRUE(grass->isClosed);
    ASSERT_EQ(Sounds("flower_close").size(), 1u);
    EXPECT_EQ(Sounds("flower_close")[0].op, "PlaySound");
    const float closedAt = Time::time();

    // Closed, with the clip over and holding: taps do nothing.
    Seconds(0.8f);
    EXPECT_EQ(State(flower), "Grass_Close");
    Tap(flower);
    EXPECT_EQ(Sounds("flower_close").size(), 1u);
    EXPECT_GE(grass->reopenDelay, 2) << "the clip's end asked it to reopen";
    EXPECT_LE(grass->reopenDelay, 7);
    EXPECT_EQ(grass->reopenDelay, float(int(grass->reopenDelay))) << "whole seconds";

    ASSERT_TRUE(h->StepUntil([&] { return !Sounds("flower_open").empty(); }, 9 * 60));
    EXPECT_NEAR(Sounds("flower_open")[0].gt - closedAt, 0.6f + grass->reopenDelay, 0.1f);
    EXPECT_EQ(State(flower), "Grass_Open");
    EXPECT_FALSE(grass->isClosed);
    // While it opens a tap still does nothing; back in "idle" it closes again.
    Tap(flower);
    EXPECT_EQ(State(flower), "Grass_Open");
    Seconds(1);
    ASSERT_EQ(State(flower), "idle");
    Tap(flower);
    EXPECT_EQ(State(flower), "Grass_Close");
    EXPECT_EQ(Sounds("flower_close").size(), 2u);
}

TEST_P(Flower, ReopenLaterDoesNothingUnlessClosed) {
    grass->ReopenLater();
    Seconds(8);
    EXPECT_TRUE(Sounds("flower_open").empty());
    EXPECT_EQ(State(flower), "idle");
}

INSTANTIATE_TEST_SUITE_P(Flowers, Flower, ::testing::Values("Flower_Pink", "Flower_Yellow", "Flower_Violet"),
                         [](const auto& info) { return std::string(info.param).substr(7); });

}  // namespace
