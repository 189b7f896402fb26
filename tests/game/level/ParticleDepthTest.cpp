// Sparkles drawn at their sprite's depth, and the layer logger.
#include "LevelFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/MyWdsCompoment.h"
#include "game/level/ParticleDepth.h"

using namespace dw;

namespace {

// Builds bare objects in code, steps the harness so their components run, then checks the sorting
// that was copied or the lines that were logged. Where fields must be set before a component runs,
// the object is switched off first and switched on once it is complete.
class Helpers : public dwtest::LevelFixture {};

TEST_F(Helpers, ParticlesTakeTheSortingOfTheSpriteBesideThem) {
    auto* go = GameObject::Create("Sparkles");
    go->SetActive(false);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sortingLayerName = "Foreground";
    sprite->sortingOrder = 7;
    auto* particles = go->AddComponent<ParticleSystem>();
    // Both fields start out different from the sprite's, so the match below can only come from
    // copying.
    particles->sortingLayerName = "Default";
    particles->sortingOrder = -3;
    go->AddComponent<ParticleDepth>();
    go->SetActive(true);
    h->Step();
    EXPECT_EQ(particles->sortingLayerName, "Foreground");
    EXPECT_EQ(particles->sortingOrder, 7);
}

TEST_F(Helpers, ParticleDepthWithoutItsPairSaysSo) {
    GameObject::Create("Lonely")->AddComponent<ParticleDepth>();
    h->Step();
    EXPECT_TRUE(h->LogContains("ParticleDepth on \"Lonely\": needs a ParticleSystem and a SpriteRenderer"));
}

TEST_F(Helpers, TheLayerLoggerReadsItsValueAsBits) {
    auto* go = GameObject::Create("Layers");
    go->SetActive(false);
    auto* marks = go->AddComponent<MyWdsCompoment>();
    // Bits count from 0 and the logged names from 1: bits 0, 2 and 6 are Layer1, Layer3 and
    // Layer7, so HasLayer(6) asks about Layer7.
    marks->layer = LayerMark(0b1000101);  // Layer1, Layer3 and Layer7
    go->SetActive(true);
    h->Step();
    const char* expected[] = {"Layer1 True", "Layer2 False", "Layer3 True", "Layer4 False", "Layer5 False", "Layer6 False", "Layer7 True"};
    for (const char* line : expected) EXPECT_EQ(h->CountLog(line), 1) << line;
    EXPECT_FALSE(h->LogContains("Layer8"));
    EXPECT_TRUE(marks->HasLayer(6));
    EXPECT_FALSE(marks->HasLayer(1));
    EXPECT_FALSE(marks->HasLayer(40)) << "a bit past the value's width is not set";
    // 9 is 8 + 1, binary 1001.
    marks->layer = LayerMark::Layer10;  // the name's number, 9: bits 0 and 3
    EXPECT_TRUE(marks->HasLayer(0));
    EXPECT_TRUE(marks->HasLayer(3));
}

}  // namespace
