// Collision layers on real Box2D: pairs kept apart pass through each other,
// triggers hear only the layers they would collide with, and a layer or matrix
// change at run time reaches bodies that are touching and even asleep.
#include <nlohmann/json.hpp>

#include "PhysicsTestKit.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"

using namespace dw;
using ptest::ContactLog;
using ptest::PhysicsTest;

namespace {

// The layers of a small level, as settings.json would give them.
const char* kLevelLayers = R"({
  "layers": {"Default": 0, "Ground": 8, "Car": 9, "Wheel": 10, "Prop": 11, "Trigger": 12, "Ghost": 6},
  "ignoreLayerCollisions": [["Car", "Wheel"], ["Wheel", "Wheel"], ["Trigger", "Ground"], ["Trigger", "Prop"],
                            ["Ghost", "*"]]
})";

// GoogleTest builds a new fixture for each test, so the two pointers start null and SetUp
// configures the layer table again before every test body.
class Layers : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The base set-up has to come first, because the log check below goes through its harness.
        // Configure puts the source name it is given in its complaints, so searching the log for
        // "test settings" finds them. A fatal failure here keeps the test body from running.
        CollisionLayers::Configure(nlohmann::json::parse(kLevelLayers), "test settings");
        ASSERT_EQ(h.CountLog("test settings"), 0) << "the test's own layers are well formed";
    }
    // An unknown name is looked up as -1. EXPECT reports it together with the name but does not
    // stop the test, so the -1 is still handed to the caller.
    static int L(const char* name) {
        const int layer = CollisionLayers::NameToLayer(name);
        EXPECT_GE(layer, 0) << name;
        return layer;
    }
    // A 1 m crate dropped from 1 m above a floor whose top is at 0.
    GameObject* DropOnto(int crateLayer, int floorLayer) {
        // Each call overwrites floor and floorLog, so a caller that loops must destroy the
        // previous pair first. The crate's centre starts at 1.5 and comes to rest at 0.5, half its
        // height above the floor's top. Both layers are assigned after the objects are built but
        // before the first step.
        floor = Floor(0);
        floor->layer = floorLayer;
        floorLog = floor->AddComponent<ContactLog>();
        GameObject* crate = Crate("crate", {0, 1.5f});
        crate->layer = crateLayer;
        return crate;
    }
    GameObject* floor = nullptr;
    ContactLog* floorLog = nullptr;
};

TEST_F(Layers, PairsKeptApartPassThroughEachOther) {
    struct Case {
        const char* name;
        int crate, floor;
        bool meet;
    };
    // Layers 3 and 20 have no name in the test's settings, and 20 is also past the last valid
    // layer, 15. Both are expected to behave as Default, which is why 20 meets Ground but not
    // Ghost, whose "*" covers Default as well.
    const Case cases[] = {
        {"Default on Default", L("Default"), L("Default"), true},
        {"Car on Ground", L("Car"), L("Ground"), true},
        {"Car on Wheel", L("Car"), L("Wheel"), false},
        {"Wheel on Car (the same pair)", L("Wheel"), L("Car"), false},
        {"Wheel on Wheel", L("Wheel"), L("Wheel"), false},
        {"Ghost on Default (\"*\")", L("Ghost"), L("Default"), false},
        {"unnamed layer 3 on Ground: as Default", 3, L("Ground"), true},
        {"layer 20 on Ground: as Default", 20, L("Ground"), true},
        {"layer 20 on Ghost: as Default", 20, L("Ghost"), false},
        {"Default on Car: Default meets every layer not kept apart", L("Default"), L("Car"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* crate = DropOnto(c.crate, c.floor);
        Steps(50);
        if (c.meet) {
            EXPECT_NEAR(Rb(crate)->position().y, 0.5f, 0.05f) << "rests on the floor";
            // Exactly one enter also rules out a contact that ends and starts again while the
            // crate settles.
            EXPECT_EQ(floorLog->Count("CollisionEnter:crate"), 1);
        } else {
            // The two outcomes lie far apart: a held crate stays near 0.5, while one below -2.0
            // has dropped at least 3.5 m and is wholly under the floor's top.
            EXPECT_LT(Rb(crate)->position().y, -2.0f) << "fell through";
            EXPECT_EQ(floorLog->CountPrefix("Collision"), 0) << "and nothing was reported";
        }
        // Both objects must go before the next case. A floor left behind could catch the next
        // crate on the wrong layer, and DropOnto is about to replace the pointer to it.
        DestroyImmediate(crate);
        DestroyImmediate(floor);
    }
}

TEST_F(Layers, TriggersHearOnlyTheLayersTheyCollideWith) {
    // Without gravity the visitors stay where they are put, at x = -4, -2, 0, 2 and 4, all inside
    // the 10 m zone and clear of each other.
    Physics2D::setGravity({0, 0});
    GameObject* zone = GameObject::Create("zone");
    zone->layer = L("Trigger");
    AddBox(zone, {10, 10})->setIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    const std::pair<const char*, int> visitors[] = {
        {"car", L("Car")}, {"wheel", L("Wheel")}, {"ground", L("Ground")}, {"prop", L("Prop")}, {"crate", L("Default")}};
    float x = -4;
    for (const auto& [name, layer] : visitors) {
        GameObject* v = Crate(name, {x, 0}, {0.5f, 0.5f});
        v->layer = layer;
        x += 2;
    }
    Steps(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:car"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:wheel"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:crate"), 1);
    EXPECT_EQ(zoneLog->CountPrefix("TriggerEnter:ground"), 0) << "Trigger and Ground are kept apart";
    EXPECT_EQ(zoneLog->CountPrefix("TriggerEnter:prop"), 0) << "Trigger and Prop are kept apart";
    // The total of three closes the gap left by the checks by name: car, wheel and crate account
    // for every enter, so nothing else was reported.
    EXPECT_EQ(zoneLog->CountPrefix("TriggerEnter"), 3);
}

TEST_F(Layers, ChangingAnObjectsLayerTakesEffectAtTheNextStep) {
    GameObject* crate = DropOnto(L("Car"), L("Ground"));
    auto* crateLog = crate->AddComponent<ContactLog>();
    // Long enough at rest for Box2D to put it to sleep: the change must still reach it.
    Steps(120);
    ASSERT_NEAR(Rb(crate)->position().y, 0.5f, 0.05f);
    // This is a precondition rather than a result. If the crate were still awake, the rest of the
    // test would prove nothing about a layer change reaching a sleeping body.
    ASSERT_TRUE(Rb(crate)->IsSleeping());

    // Nothing here wakes the body by hand; assigning the layer must be enough for the very next
    // step to close the contact on both sides.
    crate->layer = L("Ghost");
    Steps(1);
    EXPECT_EQ(floorLog->Count("CollisionExit:crate"), 1) << "the pair that stopped colliding is closed";
    EXPECT_EQ(crateLog->Count("CollisionExit:floor"), 1);
    Steps(15);
    const float sunk = Rb(crate)->position().y;
    // Resting height is 0.5, so a centre below 0.2 means the crate has sunk by more than 0.3 m.
    EXPECT_LT(sunk, 0.2f) << "it sinks into the floor";

    // Back on a layer that meets the ground while half inside it: it collides again and is pushed out on top.
    crate->layer = L("Car");
    Steps(1);
    // The log is not cleared in between, so the count is two: the first landing and the contact
    // that opens again after the layer is restored.
    EXPECT_EQ(floorLog->Count("CollisionEnter:crate"), 2);
    Steps(50);
    EXPECT_NEAR(Rb(crate)->position().y, 0.5f, 0.05f);
}

TEST_F(Layers, ChangingATriggersLayerLetsResidentsIn) {
    Physics2D::setGravity({0, 0});
    GameObject* zone = GameObject::Create("zone");
    // Ghost is kept apart from every layer, so the zone must stay silent although the car sits at
    // its centre from the start.
    zone->layer = L("Ghost");
    AddBox(zone, {4, 4})->setIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* car = Crate("car", {0, 0});
    car->layer = L("Car");
    Steps(60);
    ASSERT_TRUE(Rb(car)->IsSleeping()) << "a body at rest inside the zone";
    EXPECT_EQ(zoneLog->CountPrefix("Trigger"), 0);

    // Trigger and Car are not kept apart, so the overlap that was already there now counts. The
    // car neither moves nor is woken by the test, so the enter can come only from the zone's
    // change of layer.
    zone->layer = L("Trigger");
    Steps(1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:car"), 1) << "the sleeping resident is seen at once";
    zone->layer = L("Ghost");
    Steps(1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:car"), 1);
}

TEST_F(Layers, MatrixChangesAtRunTimeReachTouchingPairs) {
    GameObject* crate = DropOnto(L("Car"), L("Ground"));
    Steps(40);
    ASSERT_NEAR(Rb(crate)->position().y, 0.5f, 0.05f);
    EXPECT_FALSE(CollisionLayers::GetIgnoreCollision(L("Ground"), L("Car")));

    // The pair is given as Ground, Car and read back as Car, Ground, so a matrix that stored only
    // one direction would fail the next check.
    CollisionLayers::IgnoreCollision(L("Ground"), L("Car"));
    EXPECT_TRUE(CollisionLayers::GetIgnoreCollision(L("Car"), L("Ground"))) << "the matrix is symmetric";
    Steps(30);
    EXPECT_EQ(floorLog->Count("CollisionExit:crate"), 1);
    // Half a metre below the floor's top is a full metre under the resting height, so the crate
    // really fell once the pair was switched off.
    EXPECT_LT(Rb(crate)->position().y, -0.5f);

    h.ClearLog();
    // An object on layer 20 collides as Default, but the matrix does not make that substitution.
    // If it did, this call would silently part Default from Car, which the last check rules out.
    CollisionLayers::IgnoreCollision(20, L("Car"));
    EXPECT_EQ(h.CountLog("layer 20 is outside 0 to 15"), 1);
    EXPECT_FALSE(CollisionLayers::GetIgnoreCollision(L("Default"), L("Car"))) << "refused, not applied to Default";
}

TEST_F(Layers, NamesAndMasksForQueries) {
    EXPECT_EQ(CollisionLayers::NameToLayer("Ground"), 8);
    EXPECT_EQ(CollisionLayers::LayerToName(9), "Car");
    EXPECT_EQ(CollisionLayers::LayerToName(3), "");
    // Names must match exactly: one trailing space is enough to make the lookup return -1.
    EXPECT_EQ(CollisionLayers::NameToLayer("Ground "), -1);
    EXPECT_EQ(CollisionLayers::GetMask({"Ground", "Car"}), (1 << 8) | (1 << 9));
    // A mask has one bit per layer, so Ground and Car give 256 + 512 = 768. An unknown name adds
    // no bit and is logged, leaving the 256 of Ground here.
    EXPECT_EQ(CollisionLayers::GetMask({"Ground", "Grund"}), 1 << 8);
    EXPECT_EQ(h.CountLog("no layer is named \"Grund\""), 1);
}

TEST_F(Layers, EachSettingsProblemIsOneLineAndTheRestApplies) {
    h.ClearLog();
    // The complaints are expected, so they are kept off the console while the harness still counts
    // them. Printing is switched back on straight after Configure, before any check runs.
    Log::SetPrintToStderr(false);
    CollisionLayers::Configure(nlohmann::json::parse(R"({
      "layers": {"Default": 0, "Ground": 8, "Car": 9, "Sky": 16, "Mud": -1, "Rock": "8", "Lava": 8, "Gem": 14},
      "ignoreLayerCollisions": [["Car", "Grund"], ["Grund", "Gem"], ["Car", "Ground"], "Car", ["Gem"], [3, "Car"],
                                ["Gem", "Gem"]]
    })"),
                               "levels/settings.json");
    Log::SetPrintToStderr(true);
    // The eight lines are Sky, Mud, Rock and Lava from the layers, one for the unknown name Grund,
    // and one each for the entries at index 3, 4 and 5 of the pair list.
    EXPECT_EQ(h.CountLog("levels/settings.json: physics."), 8);
    EXPECT_EQ(h.CountLog("physics.layers.Sky must be a whole number from 0 to 15"), 1);
    EXPECT_EQ(h.CountLog("physics.layers.Mud must be"), 1);
    EXPECT_EQ(h.CountLog("physics.layers.Rock must be"), 1);
    // nlohmann::json keeps object keys sorted, so Ground is read before Lava wherever they stand
    // in the text, and Lava is the one refused.
    EXPECT_EQ(h.CountLog("physics.layers.Lava: layer 8 is already \"Ground\""), 1);
    EXPECT_EQ(h.CountLog("no layer is named \"Grund\""), 1) << "one line for the name, not one per pair";
    EXPECT_EQ(h.CountLog("ignoreLayerCollisions[3] must be a pair"), 1);
    EXPECT_EQ(h.CountLog("ignoreLayerCollisions[4] must be a pair"), 1);
    EXPECT_EQ(h.CountLog("ignoreLayerCollisions[5]: expected a layer name"), 1);

    EXPECT_EQ(CollisionLayers::NameToLayer("Sky"), -1);
    EXPECT_EQ(CollisionLayers::NameToLayer("Gem"), 14);
    EXPECT_TRUE(CollisionLayers::GetIgnoreCollision(8, 9)) << "the good pair applies";
    EXPECT_TRUE(CollisionLayers::GetIgnoreCollision(14, 14));
    // Car and Gem each appear in a pair with Grund. Those pairs are dropped whole, so neither
    // layer ends up parted from the other.
    EXPECT_FALSE(CollisionLayers::GetIgnoreCollision(9, 14)) << "a pair with an unknown name keeps colliding";
    EXPECT_FALSE(CollisionLayers::GetIgnoreCollision(3, 9)) << "a malformed pair changes nothing";
}

TEST_F(Layers, TheGamesSettingsGiveItsLayersAndKeepTheirPairsApart) {
    const auto text = Files::ReadAllText(Paths::ContentPath() + "/settings.json");
    ASSERT_TRUE(text);
    h.ClearLog();
    // The lookup with at throws if the "physics" section is missing, which GoogleTest reports as a
    // failure of this test.
    CollisionLayers::Configure(nlohmann::json::parse(*text).at("physics"), "settings.json");
    EXPECT_EQ(h.CountLog("settings.json"), 0) << "the shipped settings are clean";
    for (const char* name : {"Default", "Ground", "Car", "Wheel", "Prop", "Trigger", "Creature", "Gem", "Water", "UI"})
        EXPECT_GE(CollisionLayers::NameToLayer(name), 0) << name;
    auto apart = [](const char* a, const char* b) {
        return CollisionLayers::GetIgnoreCollision(CollisionLayers::NameToLayer(a), CollisionLayers::NameToLayer(b));
    };
    // What today's scenes rely on: Default meets Default and every game layer.
    for (const char* other : {"Default", "Ignore Raycast", "Ground", "Car", "Wheel", "Prop", "Trigger", "Creature", "Gem", "Water"})
        EXPECT_FALSE(apart("Default", other)) << other;
    // The loop runs over layer numbers instead of names, so it also covers UI against itself and
    // the layers that have no name.
    for (int layer = 0; layer < CollisionLayers::kCount; ++layer)
        EXPECT_TRUE(CollisionLayers::GetIgnoreCollision(CollisionLayers::NameToLayer("UI"), layer)) << "UI meets nothing";
    // The digger keeps its own parts apart but drives on the ground and through prop triggers.
    EXPECT_TRUE(apart("Car", "Wheel"));
    EXPECT_TRUE(apart("Wheel", "Wheel"));
    EXPECT_FALSE(apart("Wheel", "Ground"));
    EXPECT_FALSE(apart("Wheel", "Trigger"));
    EXPECT_FALSE(apart("Car", "Trigger"));
    EXPECT_TRUE(apart("Trigger", "Ground"));
    // A gem flies into the holder and is thrown out of it through the digger's hull; the
    // tool digs at an ore's core, which is on Trigger.
    EXPECT_TRUE(apart("Gem", "Car")) << "gems pass through the digger";
    EXPECT_FALSE(apart("Trigger", "Car"));
}

}  // namespace
