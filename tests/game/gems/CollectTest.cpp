// Collecting a gem: the tap, the arc into the digger's basket, the dip under its
// weight, the driver's cheer and the count; the two display slots as gems come
// in one after another; the taps refused; and the digger handed back to a
// finger that stayed down. On real Box2D with the level digger's own holder.
#include "GemsFixture.h"
#include "engine/render/Sprite.h"
#include "game/common/VisibleEvent.h"

using namespace dw;

namespace {

// The holder's first two children are display slots that take turns: the one in use sits at -1 and
// is drawn, the other waits hidden at 0. Collected gems are added behind them. The tests follow a
// gem through landing, cheer and hand-back, using the digger's state as the clock.
class Collect : public dwtest::GemsFixture {
protected:
    void SetUp() override {
        BuildTrack({{-60, 0}, {200, 0}});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // digger without checking it again.
        ASSERT_NE(SpawnDiggerWithTool("车1", 2), nullptr);
    }
    Transform* SlotA() const { return Holder()->GetChild(0); }
    Transform* SlotB() const { return Holder()->GetChild(1); }
    static SpriteRenderer* RendererOf(Transform* t) { return t->gameObject()->GetComponent<SpriteRenderer>(); }
    // The slot that shows a held gem: at -1, drawn.
    Transform* ShownSlot() const {
        // Position and visibility must both fit, so a slot still sliding into place does not
        // count. The result is null when neither slot is at rest and drawn, so check it before
        // use.
        for (Transform* s : {SlotA(), SlotB()})
            if (std::fabs(s->localPosition().y + 1) < 1e-4f && RendererOf(s)->enabled()) return s;
        return nullptr;
    }
    // Taps the gem and steps until the digger is handed back.
    void CollectGem(GameObject* ore) {
        // The cheer is awaited first because the digger can also be Idle before it, and waiting
        // for Idle alone could end too early. A failed ASSERT leaves only this helper, not the
        // calling test, so callers check gemCount themselves.
        TapGem(ore);
        ASSERT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::Happy; }, 120));
        ASSERT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::Idle; }, 240));
    }
};

TEST_F(Collect, TheGemFliesIntoTheBasketTheDiggerDipsAndTheDriverCheers) {
    GameObject* ore = GrownGem(8, "Prefabs/level/gems/GemOre_river_ruby");
    OnClickGemsEvent* gem = ore->GetComponent<OnClickGemsEvent>();
    GameObject* picture = GemPicture(ore);
    // The sprite is kept from before the tap, because the gem's own renderer is switched off on
    // landing and the slot must then show this same sprite.
    const std::shared_ptr<Sprite> sprite = picture->GetComponent<SpriteRenderer>()->sprite();
    Animator* glow = ore->GetComponentInChildren<TestGemsDestroy>(true)->Glod_animator.get();
    const Vector2 bodyAt = body()->position();

    TapGem(ore);
    // All the times below count from here: landing at 1 s, cheer at 1.5 s and hand-back at 3.65 s,
    // each within two frames.
    const float t0 = Time::time();
    EXPECT_EQ(gem->isCollected, 1);
    EXPECT_EQ(CountSounds("touch_gem"), 1);
    EXPECT_EQ(glow->GetCurrentAnimatorStateInfo(0).name, "Empty");
    EXPECT_EQ(ore->parentObject(), Holder()->gameObject()) << "the gem now rides with the digger";
    EXPECT_EQ(ore->GetComponent<VisibleEvent>(), nullptr);
    EXPECT_EQ(digger->_ControllerState, ControllerType::NoneController) << "the tap does not drive";

    // Half way the gem is high above its root; after a second it lands in the basket.
    h->StepSeconds(0.5f);
    EXPECT_GT(picture->transform()->localPosition().y, 4.5f);
    ASSERT_TRUE(h->StepUntil([&] { return CountSounds("gem_incar") == 1; }, 60));
    EXPECT_NEAR(Time::time() - t0, 1.0f, 2.0f / 60);
    // Once landed, the gem itself is out of play: not drawn, no longer touchable through its
    // collider, and kinematic, so gravity does not pull it out of the holder. The slot shows it
    // instead.
    EXPECT_FALSE(picture->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(ore->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(ore->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(RendererOf(SlotA())->enabled()) << "the upper slot shows the gem";
    EXPECT_EQ(RendererOf(SlotA())->sprite(), sprite);

    // The dip, then the count and the cheer.
    float lowest = 0;
    ASSERT_TRUE(h->StepUntil([&] {
        // The dip is brief, so the lowest speed is gathered at each step; a single reading at the
        // cheer could miss it.
        lowest = std::min(lowest, body()->velocity().y);
        return digger->_state == PlayerAniState::Happy;
    }, 60));
    EXPECT_NEAR(Time::time() - t0, 1.5f, 2.0f / 60);
    EXPECT_LT(lowest, -0.3f) << "the digger dips under the gem";
    EXPECT_EQ(GemsAnimation::gemCount, 1);
    // Either of two cheers may be heard, so the sum is checked rather than one name.
    EXPECT_EQ(CountSounds("m_aha_1") + CountSounds("m_aha_2"), 1);
    EXPECT_EQ(ShownSlot(), SlotA());
    EXPECT_EQ(RendererOf(SlotA())->sprite(), sprite);
    EXPECT_EQ(SlotB()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(RendererOf(SlotB())->enabled()) << "the other slot waits hidden at the top";
    EXPECT_EQ(Holder()->GetChild(2), ore->transform()) << "held gems follow the two slots";
    EXPECT_LT(ore->transform()->localPosition().Magnitude(), 1e-3f);

    // Handed back 2.15 s later.
    ASSERT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::Idle; }, 240));
    EXPECT_NEAR(Time::time() - t0, 3.65f, 2.0f / 60);
    EXPECT_EQ(digger->_ControllerState, ControllerType::NoneController);
    h->Step();
    EXPECT_FALSE(glow->gameObject()->activeSelf());
    EXPECT_EQ(glow->gameObject()->childObjectCount(), 1) << "its halo is gone";
    // The dip must leave no lasting shift: the digger ends close to where it stood before the tap.
    EXPECT_LT(Vector2::Distance(body()->position(), bodyAt), 0.3f);
}

TEST_F(Collect, TwoGemsInARowLeaveTheNewestInTheBasketAndCountTwo) {
    GameObject* first = GrownGem(8, "Prefabs/level/gems/GemOre_river_ruby");
    CollectGem(first);
    GameObject* second = GrownGem(9, "Prefabs/level/gems/GemOre_river_emerald");
    // Taken before the gem is collected, to compare with what the slot shows afterwards.
    const auto emerald = GemPicture(second)->GetComponent<SpriteRenderer>()->sprite();
    CollectGem(second);
    EXPECT_EQ(GemsAnimation::gemCount, 2);
    // Two slots and two gems make four children, so with gemCount at 2 the newest gem is child 3.
    ASSERT_EQ(Holder()->childCount(), 4);
    EXPECT_EQ(Holder()->GetChild(2), first->transform());
    EXPECT_EQ(Holder()->GetChild(3), second->transform()) << "child gemCount + 1 is the newest";
    Transform* shown = ShownSlot();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, SlotB()) << "the slots take turns";
    EXPECT_EQ(RendererOf(shown)->sprite(), emerald);
    EXPECT_EQ(SlotA()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(RendererOf(SlotA())->enabled());
    // And a third comes into the slot at the top again.
    CollectGem(GrownGem(10, "Prefabs/level/gems/GemOre_river_star"));
    EXPECT_EQ(GemsAnimation::gemCount, 3);
    // The third gem brings slot A back into use, which shows that the slots alternate and do not
    // run out.
    EXPECT_EQ(ShownSlot(), SlotA());
}

TEST_F(Collect, AGemTapWhileTheDiggerDrivesToAnOreIsRefused) {
    GameObject* gem = GrownGem(4);
    GameObject* ore = PlaceOre(bodyX() + 14, dwtest::kOreMiddle, "Prefabs/level/gems/GemOre_river_heart");
    TapOre(ore);
    // Without this guard the gem could be tapped while the digger stands still, and the refusal
    // would not be tested.
    ASSERT_TRUE(digger->B_IsStartMove);
    TapGem(gem);
    // A refused tap must leave the gem unmarked, otherwise the later tap could not collect it.
    EXPECT_EQ(gem->GetComponent<OnClickGemsEvent>()->isCollected, 0);
    EXPECT_EQ(CountSounds("touch_gem"), 0);
    ASSERT_TRUE(WaitForDigEnd());
    // Once the digger has stopped it can be collected.
    CollectGem(gem);
    EXPECT_EQ(GemsAnimation::gemCount, 1);
}

// The extra taps come about 0.3 s and 0.7 s into a flight of 1 s, so both find the gem still in
// the air.
TEST_F(Collect, ASecondTapDuringTheFlightDoesNothing) {
    GameObject* ore = GrownGem(8);
    TapGem(ore);
    h->StepSeconds(0.3f);
    TapGem(ore);
    h->StepSeconds(0.4f);
    TapGem(ore);
    // The count is part of the condition because Idle alone could be true before the gem has
    // landed.
    ASSERT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::Idle && GemsAnimation::gemCount > 0; }, 300));
    EXPECT_EQ(CountSounds("touch_gem"), 1);
    EXPECT_EQ(CountSounds("gem_incar"), 1);
    EXPECT_EQ(GemsAnimation::gemCount, 1);
}

TEST_F(Collect, AFingerKeptDownDrivesOnWhenTheDiggerIsHandedBack) {
    GameObject* ore = GrownGem(8);
    TapGem(ore);
    // Two seconds after the tap lies between the cheer at 1.5 s and the hand-back at 3.65 s, so
    // the finger comes down while the digger is still busy.
    h->StepSeconds(2);
    Down(1, RightEdge());  // a touch while the driver cheers does not drive
    EXPECT_EQ(digger->_ControllerState, ControllerType::NoneController);
    ASSERT_TRUE(h->StepUntil([&] { return digger->_state != PlayerAniState::Happy; }, 180));
    // No new touch is made: the finger already down is picked up as soon as the cheer ends.
    EXPECT_EQ(digger->_ControllerState, ControllerType::PlayerController) << "it drives on towards the finger";
    h->StepSeconds(0.5f);
    EXPECT_GT(body()->velocity().x, 0.5f);
}

TEST_F(Collect, WithTwoFingersDownTheDiggerWaitsForTheNextTouch) {
    GameObject* ore = GrownGem(8);
    TapGem(ore);
    h->StepSeconds(2);
    // The fingers hold opposite edges, so there is no single direction to go on with, and the
    // digger is handed back without a driver.
    Input::InjectFingerDown(1, RightEdge());
    Input::InjectFingerDown(2, LeftEdge());
    ASSERT_TRUE(h->StepUntil([&] { return digger->_state != PlayerAniState::Happy; }, 180));
    EXPECT_EQ(digger->_ControllerState, ControllerType::NoneController);
}

TEST_F(Collect, ALevelStartsWithAnEmptyCount) {
    CollectGem(GrownGem(8));
    ASSERT_EQ(GemsAnimation::gemCount, 1);
    // The count and this flag are static and would outlive the scene. Both are made non-default
    // before loading, so the checks below pass only if the new level resets them.
    GemsAnimation::isStartGemAni = true;  // left mid-pour
    ASSERT_TRUE(h->LoadScene("experience_violet"));
    EXPECT_EQ(GemsAnimation::gemCount, 0) << "the new level's holder holds nothing";
    EXPECT_FALSE(GemsAnimation::isStartGemAni);
}

}  // namespace
