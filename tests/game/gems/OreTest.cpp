// A gem ore under the tool: which layer a dig works on for the layer the child
// tapped (always the outer one first), the dust of each chunk, the ore bursting
// once 8 or fewer chunks stand, and the gem growing into view 0.2 s or 1 s after
// the burst, tappable only once it has grown.
#include "GemsFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/physics/CircleCollider2D.h"

using namespace dw;

namespace {

// Drives a level digger to an ore on a flat track and checks layer choice, chunk counts, dust,
// sounds and the gem's growth. The tests take two routes. Some place a full ore of 24 chunks (10
// outer, 8 middle, 6 core) and work it through taps; others use OreWith to take chunks out before
// the ore starts, so a burst needs no dig. Waits count frames, 60 to a game second, and end at a
// limit, so a stalled dig fails instead of hanging. The digger must be spawned before the ore,
// because the ore is placed relative to bodyX().
class Ore : public dwtest::GemsFixture {
protected:
    // Ground at height 0 under the whole drive, so kOreMiddle can be used directly as the ore's y.
    void SetUp() override { BuildTrack({{-60, 0}, {200, 0}}); }
    static bool ColliderOn(const GameObject* group) { return group->GetComponent<PolygonCollider2D>()->enabled(); }
    GameObject* GemOf(GameObject* ore) { return ore->GetComponent<OnClickGemsEvent>()->_Gem.get(); }
};

struct SelectCase {
    const char* tapped;
    bool outerStanding;
    int expected;  // group index; -1: left as it was
};

class Select : public Ore, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(Select, TheOuterLayerGoesFirstWhicheverLayerWasTapped) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 1), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 10, dwtest::kOreMiddle);
    GameObject* other = GameObject::Create("SomethingElse");
    const auto& c = GetParam();
    // The path depends on the object name "GemSpot" that SpotWithOre gives and on PlaceOre's
    // default template; changing either makes Find miss.
    GameObject* tapped = std::string(c.tapped) == "SomethingElse" ? other : GameObject::Find(std::string("GemSpot/GemOre_meadow_ruby/Ore/") + c.tapped);
    ASSERT_NE(tapped, nullptr);
    digger->S_GemsCollider = tapped;
    // The outer layer counts as standing by its collider, not by its chunks: here all ten chunks
    // are still there in both cases.
    Layer(ore, 0)->GetComponent<PolygonCollider2D>()->setEnabled(c.outerStanding);
    auto* core = Layer(ore, 2)->GetComponent<TestGemsDestroy>();
    // Starting from the middle layer makes the "SomethingElse" case meaningful: an unrelated
    // object has to leave exactly this value behind.
    core->activeGroup = Layer(ore, 1);  // whatever it worked on before
    core->SelectGroup();
    EXPECT_EQ(core->activeGroup.get(), c.expected < 0 ? Layer(ore, 1) : Layer(ore, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Gems, Select,
                         ::testing::Values(SelectCase{"GemsCollider01", true, 0}, SelectCase{"GemsCollider01", false, 0},
                                           SelectCase{"GemsCollider02", true, 0}, SelectCase{"GemsCollider02", false, 1},
                                           SelectCase{"GemsCollider03", true, 0}, SelectCase{"GemsCollider03", false, 2},
                                           SelectCase{"SomethingElse", true, -1}),
                         [](const auto& info) {
                             return std::string(info.param.tapped) + (info.param.outerStanding ? "_outerStanding" : "_outerGone");
                         });

// One tap height per ring. Only the landing layer differs between the cases; each dig must still
// begin on the outer layer.
struct LayerTap {
    const char* name;
    float dy;     // above the ore's middle
    int layer;    // the one the tap lands on
};

class TappedLayer : public Ore, public ::testing::WithParamInterface<LayerTap> {};

TEST_P(TappedLayer, ADigClearsTheOuterLayerBeforeTheTappedOne) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 3), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 10, dwtest::kOreMiddle);
    TapOreAt(ore, GetParam().dy);
    ASSERT_NE(digger->S_GemsCollider, nullptr);
    EXPECT_EQ(digger->S_GemsCollider.get(), Layer(ore, GetParam().layer)) << "the tap lands on its layer";
    ASSERT_TRUE(WaitForArms());
    // While the outer layer stands, only it loses chunks.
    ASSERT_TRUE(h->StepUntil([&] { return Standing(Layer(ore, 0)) < 10; }, 180));
    // The counts are read before each step, while the loop condition has just confirmed that an
    // outer chunk stands. The limit of 240 frames is 4 s; the assertion after the loop tells a
    // cleared layer from a timeout.
    for (int step = 0; Standing(Layer(ore, 0)) > 0 && step < 240; ++step) {
        EXPECT_EQ(Standing(Layer(ore, 1)), 8);
        EXPECT_EQ(Standing(Layer(ore, 2)), 6);
        h->Step();
    }
    ASSERT_EQ(Standing(Layer(ore, 0)), 0);
    // This is the same switch that the Select cases set by hand: once it is off, SelectGroup picks
    // the tapped layer instead of the outer one.
    EXPECT_FALSE(ColliderOn(Layer(ore, 0))) << "a cleared layer can no longer be tapped or dug";
    ASSERT_TRUE(WaitForDigEnd());
    // Then the dig goes on into the tapped layer, and only that one.
    const int middle = Standing(Layer(ore, 1)), inner = Standing(Layer(ore, 2));
    // With the outer layer tapped there is nothing to move on to, so 8 + 6 = 14 chunks remain,
    // well above the 8 at which an ore bursts.
    if (GetParam().layer == 0) {
        EXPECT_EQ(middle, 8);
        EXPECT_EQ(inner, 6);
    } else if (GetParam().layer == 1) {
        EXPECT_LT(middle, 8);
        EXPECT_EQ(inner, 6);
    } else {
        EXPECT_EQ(middle, 8);
        EXPECT_LT(inner, 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Gems, TappedLayer,
                         ::testing::Values(LayerTap{"Outer", 1.05f, 0}, LayerTap{"Middle", 0.7f, 1}, LayerTap{"Core", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ore, EachChunkStartsTheIdleDustWhereItCameOut) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 2), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 10, dwtest::kOreMiddle);
    TestGemsDestroy* core = Layer(ore, 2)->GetComponent<TestGemsDestroy>();
    Transform* pool = core->G_GemsPar->transform();
    ASSERT_EQ(pool->childCount(), 5);
    TapOre(ore);
    // Ten seconds cover the drive to the ore, the lowering of the arms and the first knock.
    ASSERT_TRUE(h->StepUntil([&] { return OreOf(ore)->colliderCount < 24; }, 600));
    ASSERT_NE(core->lastChunk, nullptr);
    // A knocked out chunk is switched off and not destroyed, which is why its position can still
    // be compared with the dust's.
    EXPECT_FALSE(core->lastChunk->gameObject()->activeSelf());
    EXPECT_LT(Vector3::Distance(pool->position(), core->lastChunk->position()), 1e-4f) << "the dust comes from the chunk";
    // The idle dust objects start one a frame.
    auto playing = [&] {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += pool->GetChild(i)->gameObject()->GetComponent<ParticleSystem>()->isPlaying() ? 1 : 0;
        return n;
    };
    int before = playing();
    EXPECT_LE(before, 1);
    // At most one more may play after each step, and all five must play after five steps. From 0
    // that leaves no frame to spare (1, 2, 3, 4, 5); from 1 it leaves one.
    for (int frame = 0; frame < 5; ++frame) {
        h->Step();
        EXPECT_LE(playing(), before + 1);
        before = playing();
    }
    EXPECT_EQ(playing(), 5);
    // A lower bound, since further chunks may fall during the five frames.
    EXPECT_GE(CountSounds("rocks_hit"), 1);
}

struct BurstCase {
    int chunks;
    bool bursts;
};

class OreBurst : public Ore, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(OreBurst, AnOreWithEightChunksOrFewerBurstsInItsFirstFrame) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 0), nullptr);
    // For 8 chunks, 16 of the 24 are taken out from the outer layer inwards. The ore has not
    // started yet, so the next step is its first frame.
    GameObject* ore = OreWith(GetParam().chunks, bodyX() + 10);
    h->Step();
    EXPECT_EQ(Burst(ore), GetParam().bursts);
    for (int g = 0; g < 3; ++g) EXPECT_EQ(Layer(ore, g)->activeSelf(), !GetParam().bursts) << "layer " << g;
    // One burst of shards and one "rocks_hit" per layer still standing, once.
    const int layers = GetParam().bursts ? 3 : 0;
    EXPECT_EQ(CountSounds("rocks_hit"), layers);
    // Tool 0 reveals the gem 0.2 s after the burst, so one second is enough for "gem_big" to be
    // heard as well.
    h->StepSeconds(1);
    EXPECT_EQ(CountSounds("rocks_hit"), layers) << "it bursts once";
    EXPECT_EQ(CountSounds("gem_big"), layers);
    if (!GetParam().bursts) {
        EXPECT_EQ(OreOf(ore)->colliderCount, GetParam().chunks);
        return;
    }
    int bursts = 0;
    for (int i = 0; i < OreOf(ore)->gameObject()->childObjectCount(); ++i)
        bursts += OreOf(ore)->gameObject()->childObject(i)->name == "GemBurst_river" ? 1 : 0;
    EXPECT_EQ(bursts, 3);
    // Together with the second above this makes 3.2 s since the burst, just past the shards' 3 s.
    h->StepSeconds(2.2f);
    for (int i = 0; i < OreOf(ore)->gameObject()->childObjectCount(); ++i)
        EXPECT_NE(OreOf(ore)->gameObject()->childObject(i)->name, "GemBurst_river") << "gone after 3 s";
}

INSTANTIATE_TEST_SUITE_P(Gems, OreBurst, ::testing::Values(BurstCase{8, true}, BurstCase{3, true}, BurstCase{0, true}, BurstCase{9, false}),
                         [](const auto& info) { return std::to_string(info.param.chunks) + "chunks"; });

class Reveal : public Ore, public ::testing::WithParamInterface<int> {};

// The parameter is the tool index, which decides the delay: 0.2 s for tool 0 and 1 s for tools 1
// to 4. An ore of 8 chunks bursts in its first frame, so the start of the delay is known to the
// frame.
TEST_P(Reveal, TheGemGrowsAfterTheBurstAndCanBeTappedOnceGrown) {
    const int tool = GetParam();
    ASSERT_NE(SpawnDiggerWithTool("车1", tool), nullptr);
    GameObject* ore = OreWith(8, bodyX() + 10);
    h->Step();
    ASSERT_TRUE(Burst(ore));
    const float burstAt = Time::time();
    Collider2D* tapTarget = ore->GetComponent<Collider2D>();
    GameObject* gem = GemOf(ore);
    // Before it has grown the gem cannot be collected.
    TapAt(gem->transform()->position());
    EXPECT_EQ(ore->GetComponent<OnClickGemsEvent>()->isCollected, 0);

    ASSERT_TRUE(h->StepUntil([&] { return CountSounds("gem_big") > 0; }, 120));
    // The first entry is used because "gem_big" can be recorded three times for one burst.
    const float delay = Sounds("gem_big").front().gt - burstAt;
    EXPECT_NEAR(delay, tool == 0 ? 0.2f : 1.0f, 1.0f / 60 + 1e-3f) << "tool " << tool;
    EXPECT_TRUE(gem->GetComponent<TweenScale>()->enabled()) << "the grow tween plays";
    // The collider has to be still off while the tween runs; otherwise the next wait would end at
    // once and prove nothing about the end of the growth.
    EXPECT_FALSE(tapTarget->enabled());
    ASSERT_TRUE(h->StepUntil([&] { return tapTarget->enabled(); }, 120)) << "the end of the grow switches the collider on";
    // The growth takes 0.6 s. Two frames are allowed, as both the sound and the collider are only
    // seen at frame ends.
    EXPECT_NEAR(Time::time() - Sounds("gem_big").front().gt, 0.6f, 2.0f / 60);
    EXPECT_NEAR(gem->transform()->localScale().x, 1.4f, 1e-3f);
    // The tap target is at least 64 px across at 1280 x 720.
    auto* circle = ore->GetComponent<CircleCollider2D>();
    const Vector3 c = gem->transform()->position();
    // Projects both ends of the circle's diameter. At 10 world units to 720 px, 64 px is about
    // 0.89 units, so a radius under roughly 0.44 fails.
    EXPECT_GE(ScreenOf(c + Vector3(circle->radius(), 0, 0)).x - ScreenOf(c - Vector3(circle->radius(), 0, 0)).x, 64);
}

INSTANTIATE_TEST_SUITE_P(Gems, Reveal, ::testing::Values(0, 1, 2, 3, 4), [](const auto& info) { return "tool" + std::to_string(info.param); });

TEST_F(Ore, TheWholeOreIsATapTargetOfAChildsFingerAndMore) {
    ASSERT_NE(SpawnDiggerWithTool("车1", 0), nullptr);
    GameObject* ore = PlaceOre(bodyX() + 10, dwtest::kOreMiddle);
    const Vector3 c = OreOf(ore)->transform()->position();
    // Every point of a 64 px square round the middle lands on a layer of the ore.
    const float half = 32 * 10.0f / 720;  // world units of 32 px
    // Steps of a quarter of 0.444 units, about 8 px, so a gap between the layers wider than that
    // would show up as a miss.
    for (float dx = -half; dx <= half; dx += half / 4)
        for (float dy = -half; dy <= half; dy += half / 4) {
            GameObject* hit = UIEventSystem::Raycast(ScreenOf(c + Vector3(dx, dy, 0)));
            ASSERT_NE(hit, nullptr);
            // Asks for the tag and not for a certain layer, since any layer will do as a tap
            // target.
            EXPECT_TRUE(hit->CompareTag("Gems")) << dx << ", " << dy << ": " << hit->name;
        }
}

}  // namespace
