// Pouring the held gems into the truck at the end of a level: the newest is
// thrown first and the next one `time` later, each becomes a falling body of
// the truck, and the pouring stops by itself when the holder is empty; with no
// gems nothing is thrown, and a count the holder cannot match throws nothing.
#include "GemsFixture.h"
#include "engine/ui/TweenScale.h"

using namespace dw;

namespace {

class Pouring : public dwtest::GemsFixture {
protected:
    void SetUp() override {
        BuildTrack({{-60, 0}, {200, 0}});
        truck = GameObject::Create("truck_body");
        truck->transform()->setPosition({20, 1, 0});
        ASSERT_NE(SpawnDiggerWithTool("车1", 1), nullptr);
    }
    void Collect(const std::string& tmpl, float x) {
        GameObject* ore = GrownGem(x, tmpl);
        TapGem(ore);
        ASSERT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::Happy; }, 120));
        ASSERT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::Idle; }, 240));
        held.push_back(ore);
    }
    GemsAnimation* holder() const { return Holder()->gameObject()->GetComponent<GemsAnimation>(); }
    GameObject* truck = nullptr;
    std::vector<GameObject*> held;
};

TEST_F(Pouring, TheNewestGemIsThrownFirstAndTheNextATimeLater) {
    Collect("Prefabs/level/gems/GemOre_quarry_ruby", 8);
    Collect("Prefabs/level/gems/GemOre_quarry_emerald", 9);
    ASSERT_EQ(GemsAnimation::gemCount, 2);
    GemsAnimation::isStartGemAni = true;

    std::vector<std::pair<GameObject*, float>> thrown;
    std::vector<float> turned;
    ASSERT_TRUE(h->StepUntil([&] {
        for (GameObject* g : held)
            if (g->parentObject() == truck && std::none_of(thrown.begin(), thrown.end(), [g](auto& p) { return p.first == g; })) {
                thrown.push_back({g, Time::time()});
                turned.push_back(g->transform()->eulerAngles().z);
            }
        return !GemsAnimation::isStartGemAni;
    }, 120));
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_EQ(thrown[0].first, held[1]) << "the newest first";
    EXPECT_EQ(thrown[1].first, held[0]);
    const float gap = thrown[1].second - thrown[0].second;
    EXPECT_GE(gap, holder()->time - 1e-3f);
    // The launch timer counts physics steps: the throw comes at the step after `time` has added up.
    EXPECT_LE(gap, holder()->time + 2 * Time::fixedDeltaTime() + 1.0f / 60 + 1e-3f);
    for (float z : turned) EXPECT_NEAR(std::fabs(z - 180), 0, 2) << "turned over as it leaves";
    EXPECT_EQ(GemsAnimation::gemCount, 0);
    EXPECT_EQ(CountSounds("gem_collect"), 2);
    for (Transform* slot : {Holder()->GetChild(0), Holder()->GetChild(1)}) {
        auto* r = slot->gameObject()->GetComponent<SpriteRenderer>();
        EXPECT_FALSE(r->enabled());
        EXPECT_EQ(r->sprite(), nullptr);
    }
    for (GameObject* g : held) {
        auto* rb = g->GetComponent<Rigidbody2D>();
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
        EXPECT_TRUE(g->GetComponent<Collider2D>()->enabled());
        EXPECT_EQ(g->GetComponent<OnClickGemsEvent>(), nullptr) << "no longer a gem to tap";
        auto* picture = g->transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
        EXPECT_TRUE(picture->enabled());
        EXPECT_EQ(picture->sortingOrder, -1) << "behind the truck's side";
    }
    // Thrown up and towards the truck, out of the digger.
    const float startY = thrown[0].first->transform()->position().y;
    h->StepSeconds(0.3f);
    EXPECT_GT(held[1]->GetComponent<Rigidbody2D>()->velocity().y, 0);
    EXPECT_GT(held[1]->GetComponent<Rigidbody2D>()->velocity().x, 0);
    EXPECT_GT(held[1]->transform()->position().y, startY);
}

TEST_F(Pouring, WithNoGemsNothingIsThrown) {
    GemsAnimation::isStartGemAni = true;
    StepPhysics(2);
    EXPECT_FALSE(GemsAnimation::isStartGemAni) << "it stops at once";
    EXPECT_EQ(CountSounds("gem_collect"), 0);
    EXPECT_EQ(truck->childObjectCount(), 0);
}

TEST_F(Pouring, ACountTheHolderDoesNotHoldThrowsNothing) {
    Collect("Prefabs/level/gems/GemOre_quarry_star", 8);
    GemsAnimation::gemCount = 4;  // more than the holder has
    h->ClearLog();
    GemsAnimation::isStartGemAni = true;
    h->StepSeconds(1);
    EXPECT_FALSE(GemsAnimation::isStartGemAni);
    EXPECT_EQ(GemsAnimation::gemCount, 0);
    EXPECT_EQ(h->CountLog("the holder holds no gem"), 1);
    EXPECT_EQ(truck->childObjectCount(), 0);
}

}  // namespace
