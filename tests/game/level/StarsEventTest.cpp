// A star is collected by the digger's body collider or by a wheel: it rises,
// chimes, stops listening and its holder goes a second later. Anything else
// passes through it.
#include "LevelFixture.h"
#include "game/level/StarsEvent.h"

using namespace dw;

namespace {

class Star : public dwtest::LevelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        BuildScene();
        holder = Holder("StarTrail", {30, 2, 0})->gameObject();
        star = Place("creatures/Star", holder->transform());
        ASSERT_NE(star, nullptr);
        LookAt(30, 2);
        h->Step();
    }
    GameObject* holder = nullptr;
    GameObject* star = nullptr;
};

TEST_P(Star, IsCollectedByTheBodyOrAWheel) {
    Ref<GameObject> kept(holder);
    GameObject* toucher = Wheel(GetParam(), {0, 20, 0});
    MoveTo(toucher, {30, 2, 0});
    EXPECT_FALSE(star->childObject(0)->activeSelf()) << "the star picture goes";
    EXPECT_EQ(State(star), "Stars_Up");
    EXPECT_EQ(Sounds("coin_magic").size(), 1u);
    EXPECT_FALSE(star->GetComponent<CircleCollider2D>()->enabled());
    // Touching it again collects nothing more.
    MoveTo(toucher, {0, 20, 0});
    MoveTo(toucher, {30, 2, 0});
    EXPECT_EQ(Sounds("coin_magic").size(), 1u);
    Seconds(0.8f);
    EXPECT_TRUE(kept) << "the holder stays while the star rises";
    Seconds(0.3f);
    EXPECT_FALSE(kept) << "and goes a second after the touch";
}

INSTANTIATE_TEST_SUITE_P(Touches, Star, ::testing::Values("bodyCollider", "轮_R", "轮_L"), [](const auto& info) {
    const std::string n = info.param;
    return n == "bodyCollider" ? std::string("Body") : n == "轮_R" ? std::string("RightWheel") : std::string("LeftWheel");
});

TEST_F(Star, OtherCollidersPassThrough) {
    GameObject* gem = Wheel("Gem", {0, 20, 0});
    MoveTo(gem, {30, 2, 0});
    EXPECT_TRUE(star->childObject(0)->activeSelf());
    EXPECT_TRUE(Sounds("coin_magic").empty());
}

}  // namespace
