// Gem spots drawing what they hold when the level is built: each of the ten
// props at most once per scene, the ore for every spot after the tenth prop,
// placed upright on the spot; and what a spot with missing content does.
#include <set>

#include "GemsFixture.h"
#include "engine/core/Random.h"

using namespace dw;

namespace {

// Builds gem spots one by one and checks what each drew, where it stands and what the scene's
// memory keeps. A spot draws while MakeSpot switches it on, so its pick and placed object can be
// read on return without stepping a frame. The draws depend on two shared things: the random
// state, seeded where the outcome matters, and the memory's randomValue list, which links spots
// that must not repeat a prop. The last test reads the same facts from the real levels.
class Placement : public dwtest::GemsFixture {
protected:
    // The props of the game's spots; `count` of them.
    static std::vector<std::shared_ptr<Template>> Props(int count = 10) {
        std::vector<std::shared_ptr<Template>> out;
        for (int i = 0; i < count; ++i) out.push_back(Resources::Load<Template>("Prefabs/level/gems/GemProp_" + std::to_string(i)));
        return out;
    }
    // A spot as a scene has it: fields set, then created (its draw runs when it wakes).
    InitGem* MakeSpot(Vector3 at, SaveRandomInitGem* memory, std::vector<std::shared_ptr<Template>> props = Props(),
                      float rotation = 0) {
        GameObject* go = GameObject::Create("GemSpot" + std::to_string(made++));
        // Keeps the spot from waking before its template, props and memory are set; an active
        // object would draw with empty fields.
        go->SetActive(false);
        go->transform()->setPosition(at);
        go->transform()->setRotation(Quaternion::Euler(0, 0, rotation));
        auto* spot = go->AddComponent<InitGem>();
        spot->G_Gem = Resources::Load<Template>("Prefabs/level/gems/GemOre_quarry_star");
        spot->G_Props = std::move(props);
        spot->sc_SaveRandomInitGem = memory;
        go->SetActive(true);
        return spot;
    }
    SaveRandomInitGem* Memory() { return GameObject::Create("Gems")->AddComponent<SaveRandomInitGem>(); }
    // Numbers the spots so that each name within a test is different.
    int made = 0;
};

TEST_F(Placement, EachPropStandsOnceAndAfterTheTenthEverySpotIsAnOre) {
    int sawAllTen = 0;
    for (uint32_t seed : {1u, 2u, 3u, 7u, 11u, 42u}) {
        Random::InitState(seed);
        // A new memory for each seed starts the count of props at zero, although the spots of
        // earlier seeds still stand in the scene.
        SaveRandomInitGem* memory = Memory();
        std::set<int> props;
        for (int i = 0; i < 60; ++i) {
            InitGem* spot = MakeSpot({float(i) * 5, 3, 0}, memory);
            ASSERT_NE(spot->placed(), nullptr) << "seed " << seed << " spot " << i;
            // Recognises an ore by its component, independently of the spot's own answer, and then
            // holds placedOre() and pick against it. Picks 0 to 9 index the props; 10 and above
            // mean the ore.
            const bool ore = spot->placed()->GetComponentInChildren<GemsOreEvent>(true) != nullptr;
            EXPECT_EQ(ore, spot->placedOre());
            EXPECT_EQ(ore, spot->pick >= 10) << "pick " << spot->pick;
            // Comes before the insert below, so the spot that places the tenth prop is still
            // treated as a prop and the rule applies from the next spot on.
            if (props.size() == 10) {
                EXPECT_TRUE(ore) << "seed " << seed << ": spot " << i << " drew prop " << spot->pick << " after all ten";
                continue;
            }
            if (ore) continue;
            EXPECT_TRUE(props.insert(spot->pick).second) << "seed " << seed << ": prop " << spot->pick << " placed twice";
            EXPECT_EQ(spot->placed()->name, "GemProp_" + std::to_string(spot->pick));
        }
        // Sixty spots therefore leave at most ten entries, as ores add none.
        EXPECT_EQ(memory->randomValue.size(), props.size()) << "only props are remembered";
        sawAllTen += props.size() == 10 ? 1 : 0;
    }
    EXPECT_GT(sawAllTen, 0) << "some seed must place all ten props, or the rule after the tenth is never tried";
}

TEST_F(Placement, WithAllTenPropsAlreadyPlacedTheSpotGetsTheOre) {
    SaveRandomInitGem* memory = Memory();
    memory->randomValue = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 20; ++i) {
        InitGem* spot = MakeSpot({float(i) * 5, 3, 0}, memory);
        EXPECT_GE(spot->pick, 10);
        EXPECT_TRUE(spot->placedOre());
    }
    // Twenty ores later the list is unchanged.
    EXPECT_EQ(memory->randomValue.size(), 10u);
}

TEST_F(Placement, WhatIsPlacedStandsUprightOnTheSpotAsItsChild) {
    SaveRandomInitGem* memory = Memory();
    memory->randomValue = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // the ore, which has a glow
    // The spot is turned by 30 degrees. The ore is its child and would inherit that turn, so a
    // world angle of 0 shows that the turn is undone on placing.
    InitGem* spot = MakeSpot({12, 4.5f, 0}, memory, Props(), 30);
    GameObject* ore = spot->placed();
    ASSERT_NE(ore, nullptr);
    EXPECT_EQ(ore->parentObject(), spot->gameObject());
    EXPECT_LT(Vector3::Distance(ore->transform()->position(), {12, 4.5f, 0}), 1e-4f);
    EXPECT_NEAR(ore->transform()->eulerAngles().z, 0, 1e-3f) << "upright whatever the spot's turn";
    // The spot knows the placed ore's glow, for the gem.
    ASSERT_NE(spot->Glod_Animator, nullptr);
    EXPECT_EQ(spot->Glod_Animator.get(), ore->GetComponentInChildren<TestGemsDestroy>(true)->Glod_animator.get());
}

TEST_F(Placement, ASpotWithoutTheScenesMemorySaysSoAndStillPlaces) {
    h->ClearLog();
    // With no memory to consult the draw still has to give a prop or an ore; only the log line
    // tells the difference.
    InitGem* spot = MakeSpot({0, 3, 0}, nullptr);
    EXPECT_NE(spot->placed(), nullptr);
    EXPECT_EQ(h->CountLog("no sc_SaveRandomInitGem"), 1);
}

TEST_F(Placement, AMissingPropTemplateLeavesTheSpotEmptyWithOneLine) {
    Random::InitState(5);
    SaveRandomInitGem* memory = Memory();
    h->ClearLog();
    int empty = 0;
    for (int i = 0; i < 30; ++i) {
        InitGem* spot = MakeSpot({float(i) * 5, 3, 0}, memory, Props(3));
        // With three templates, picks 0 to 2 find a prop and 10 or more the ore, while 3 to 9
        // point past the end of the list and leave the spot empty.
        if (spot->pick >= 3 && spot->pick < 10) {
            EXPECT_EQ(spot->placed(), nullptr);
            EXPECT_EQ(spot->gameObject()->childObjectCount(), 0);
            ++empty;
        } else {
            EXPECT_NE(spot->placed(), nullptr);
        }
    }
    // Guards the test itself: if the seed gave no pick from 3 to 9, the log count below would
    // compare 0 with 0 and pass.
    ASSERT_GT(empty, 0);
    EXPECT_EQ(h->CountLog("G_Props has no template"), empty);
    h->StepSeconds(0.2f);  // and the level goes on
}

TEST_F(Placement, EveryLevelsSpotsShareOneMemory) {
    for (const char* level : {"experience_green", "experience_violet", "experience_blue", "experience_gem"}) {
        ASSERT_TRUE(h->LoadScene(level));
        const auto spots = GameObject::FindObjectsOfType<InitGem>();
        ASSERT_FALSE(spots.empty());
        // Fresh for each level, because a prop may return in another scene but not twice in the
        // same one.
        std::set<int> props;
        for (const InitGem* s : spots) {
            // Compares the pointers: two memories with equal contents would still let two spots
            // draw the same prop.
            EXPECT_EQ(s->sc_SaveRandomInitGem.get(), spots.front()->sc_SaveRandomInitGem.get()) << level;
            EXPECT_NE(s->placed(), nullptr) << level << " " << s->gameObject()->name;
            if (!s->placedOre()) {
                EXPECT_TRUE(props.insert(s->pick).second) << level << ": prop " << s->pick << " twice";
            }
        }
    }
}

}  // namespace
