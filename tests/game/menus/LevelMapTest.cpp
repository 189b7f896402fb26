/*
 * Loads the game's real level map into a headless engine and plays it by injected fingers and the
 * back key. Drags move two layers at different speeds and spring back past the ends, while a tap
 * on a hill starts a voice, loads the digger and, after a delay, asks for a level. SetUp must
 * register the scene text before loading it, and then keeps pointers to the map and its two
 * layers. The base fixture collects accepted scene requests in `requested`, which the tests
 * compare with the expected choices.
 */
#include <fstream>
#include <sstream>

#include "MenusFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/TweenPosition.h"
#include "game/core/MgrData.h"
#include "game/menus/OnClickLevel.h"
#include "game/menus/QuitApp.h"
#include "game/menus/SelectLevelCloudMove.h"
#include "game/menus/SelectLevelSceneMove.h"
#include "game/services/MgrAudio.h"

using namespace dw;

namespace {

// A file that cannot be opened gives an empty string here, not an error, so the failure has to
// show up later, when the scene is loaded.
std::string ReadMapScene(const std::string& name) {
    std::ifstream in(std::string(DIGWORKS_CONTENT_DIR) + "/scenes/" + name + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LevelMap : public dwtest::MenusFixture {
protected:
    void SetUp() override {
        // The fixture passes itself as the owner, and TearDown hands over the same pointer to
        // unregister the scene again.
        SceneManager::RegisterSceneText("selectlevels", ReadMapScene("selectlevels"), this);
        ASSERT_TRUE(h->LoadScene("selectlevels"));
        map = GameObject::FindObjectOfType<SelectLevelSceneMove>();
        ASSERT_NE(map, nullptr);
        levels = map->G_Levels->transform();
        mountains = map->G_Mountains->transform();
        h->Step();
    }
    void TearDown() override { SceneManager::UnregisterScenesOf(this); }
    // A drag across the sky (nothing to press there), `steps` moves of `dx` pixels each.
    void Drag(float dx, int steps, bool release = true) {
        // The finger moves only in x, so the total drag is dx * steps: Drag(-20, 5) ends 100
        // pixels to the left, at x = 540.
        Vector2 p{640, 680};
        Input::InjectFingerDown(0, p);
        h->Step();
        for (int i = 0; i < steps; ++i) {
            p.x += dx;
            Input::InjectFingerMove(0, p);
            h->Step();
        }
        if (release) {
            Input::InjectFingerUp(0);
            h->Step();
        }
    }
    GameObject* Hill(const std::string& level) { return GameObject::Find("Levels/" + level); }
    SelectLevelSceneMove* map = nullptr;
    Transform* levels = nullptr;
    Transform* mountains = nullptr;
};

TEST_F(LevelMap, DraggingMovesTheLevelsFasterThanTheMountains) {
    // The finger stays down so that the position can be read before the release and compared again
    // a second after it.
    Drag(-20, 5, false);
    const float lx = levels->localPosition().x, mx = mountains->localPosition().x;
    EXPECT_LT(lx, -2.0f);
    // The levels move 0.026 units per pixel and the mountains 0.01, so the ratio is about 0.385.
    // Over 100 pixels that is roughly -2.6 against -1.0.
    EXPECT_NEAR(mx / lx, 0.01f / 0.026f, 0.02f) << "parallax";
    EXPECT_EQ(levels->localPosition().z, 0);
    Input::InjectFingerUp(0);
    h->StepSeconds(1);
    EXPECT_FLOAT_EQ(levels->localPosition().x, lx) << "inside the map it stays where it was let go";
}

TEST_F(LevelMap, DraggedPastTheRightEndBothLayersReturnToZeroInHalfASecond) {
    // Four moves of 30 pixels are 120 pixels, or about 3.1 units beyond zero for the levels.
    Drag(30, 4);
    EXPECT_GT(levels->localPosition().x, 0);
    h->StepSeconds(0.25f);
    EXPECT_GT(levels->localPosition().x, 0.01f) << "still on the way";
    // 0.25 + 0.3 makes 0.55 seconds, just past the half second the return may take.
    h->StepSeconds(0.3f);
    EXPECT_NEAR(levels->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(mountains->localPosition().x, 0, 1e-4);
}

TEST_F(LevelMap, DraggedPastTheLeftEndItSpringsBackToWhereItCrossed) {
    // 800 pixels at 0.026 is about 20.8 units, enough to cross the left limit long before the drag
    // ends.
    Drag(-40, 20);
    ASSERT_EQ(map->limitRecorded, 1);
    EXPECT_LT(levels->position().x, map->leftLimit);
    h->StepSeconds(0.6f);
    EXPECT_NEAR(levels->localPosition().x, map->levelsLimitX, 1e-4);
    EXPECT_NEAR(mountains->localPosition().x, map->mountainsLimitX, 1e-4);
    EXPECT_LT(map->levelsLimitX, map->leftLimit) << "recorded on the first move beyond the limit";
    // The position is recorded after a whole move, so it may overshoot the limit by at most one
    // move: 40 * 0.026 = 1.04 units, plus a little for rounding.
    EXPECT_GT(map->levelsLimitX, map->leftLimit - 40 * 0.026f - 1e-4f);
}

TEST_F(LevelMap, ADragDuringTheSpringBackStopsItAndOnlyTheNextMoveMoves) {
    Drag(30, 4);
    h->StepSeconds(0.1f);
    auto* tween = map->G_Levels->GetComponent<TweenPosition>();
    ASSERT_TRUE(tween && tween->enabled());
    const float before = levels->localPosition().x;
    // The finger lands while the tween still runs. The first move, 640 to 600, only switches both
    // tweens off.
    Input::InjectFingerDown(0, {640, 680});
    h->Step();
    Input::InjectFingerMove(0, {600, 680});
    h->Step();
    EXPECT_FALSE(tween->enabled());
    EXPECT_FALSE(map->G_Mountains->GetComponent<TweenPosition>()->enabled());
    const float stopped = levels->localPosition().x;
    // Less or equal, because the tween may still run on for a frame before the move stops it.
    EXPECT_LE(stopped, before);
    EXPECT_GT(stopped, 0) << "stopped on the way back";
    // The second move, 600 to 560, is the first to shift the map again, by 40 * 0.026 = 1.04 units
    // from where it stopped.
    Input::InjectFingerMove(0, {560, 680});
    h->Step();
    EXPECT_NEAR(levels->localPosition().x, stopped - 40 * 0.026f, 1e-3);
    Input::InjectFingerUp(0);
    h->Step();
}

TEST_F(LevelMap, CloudsDriftRightAndWrapAround) {
    auto* clouds = GameObject::FindObjectOfType<SelectLevelCloudMove>();
    ASSERT_EQ(clouds->G_Cloud.size(), 2u);
    Transform* c = clouds->G_Cloud[0]->transform();
    const float x0 = c->position().x;
    h->StepSeconds(1);
    EXPECT_NEAR(c->position().x - x0, clouds->F_Speed, 0.1f);
    const float y = c->position().y;
    // From 59.99 one frame must give exactly -60, so the wrap sets a fixed position and carries no
    // remainder over.
    c->setPosition({59.99f, y, 0});
    h->Step();
    EXPECT_FLOAT_EQ(c->localPosition().x, -60);
}

TEST_F(LevelMap, PressingALevelLoadsTheDiggerThenTheLevelOnce) {
    // Emptied first, so that a car found after the tap must have come from the tap.
    App::Data()->_Car.reset();
    GameObject* hill = Hill("experience_green");
    ASSERT_NE(hill, nullptr);
    TapWorld(hill->transform()->position());
    EXPECT_TRUE(App::Audio()->IsPlaying("hill_hit"));
    EXPECT_TRUE(App::Audio()->IsPlaying("rhamphorhynchus_voice"));
    ASSERT_NE(App::Data()->_Car, nullptr) << "the body template named in the configuration";
    EXPECT_EQ(App::Data()->_Car->root()->name, App::Data()->CarInfo().carBodyName);
    // With the colliders off a later tap finds no hill to press, which is how the second choice
    // below is refused.
    for (PolygonCollider2D* p : GameObject::FindObjectsOfType<PolygonCollider2D>()) EXPECT_FALSE(p->enabled());
    h->StepSeconds(0.1f);
    EXPECT_NEAR(hill->transform()->localScale().x, 0.9f, 1e-3);
    TapWorld(Hill("experience_blue")->transform()->position());
    EXPECT_FALSE(App::Audio()->IsPlaying("therizinosaurus_voice")) << "one level choice per visit";
    // The request is delayed: still none shortly after the tap, exactly one after a further 0.7
    // seconds.
    EXPECT_TRUE(requested.empty());
    h->StepSeconds(0.7f);
    EXPECT_EQ(requested, std::vector<std::string>{"experience_green"});
    // No level scenes yet: the loader reports the missing scene, keeps the map and is free again.
    h->StepSeconds(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "selectlevels");
    EXPECT_TRUE(h->LogContains("experience_green"));
    EXPECT_FALSE(App::Level()->isLoading);
}

TEST_F(LevelMap, AfterALevelThatCannotLoadTheMapTakesPressesAndTheBackKeyAgain) {
    ASSERT_NE(QuitApp::Find(), nullptr) << "the map has its back key";
    TapWorld(Hill("experience_green")->transform()->position());
    // Long enough for the delayed request, the failed load and the return of the map to normal.
    h->StepSeconds(4);
    ASSERT_EQ(requested, std::vector<std::string>{"experience_green"});
    EXPECT_EQ(SceneManager::ActiveSceneName(), "selectlevels");
    for (PolygonCollider2D* p : GameObject::FindObjectsOfType<PolygonCollider2D>()) EXPECT_TRUE(p->enabled());
    EXPECT_NE(QuitApp::Find(), nullptr) << "the back key is back";
    TapWorld(Hill("experience_blue")->transform()->position());
    EXPECT_TRUE(App::Audio()->IsPlaying("therizinosaurus_voice"));
    h->StepSeconds(1);
    EXPECT_EQ(requested, (std::vector<std::string>{"experience_green", "experience_blue"}));
}

TEST_F(LevelMap, TwoFingersOnTwoHillsChooseOneLevel) {
    const Vector3 a = Camera::main()->WorldToScreenPoint(Hill("experience_violet")->transform()->position());
    const Vector3 b = Camera::main()->WorldToScreenPoint(Hill("experience_blue")->transform()->position());
    // Both fingers go down before the step, so the two presses arrive in the same frame.
    Input::InjectFingerDown(0, {a.x, a.y});
    Input::InjectFingerDown(1, {b.x, b.y});
    h->Step();
    Input::InjectFingerUp(0);
    Input::InjectFingerUp(1);
    h->StepSeconds(1);
    // Unequal booleans mean exactly one voice plays. Which finger wins is left open.
    EXPECT_NE(App::Audio()->IsPlaying("lambeosaurus_voice"), App::Audio()->IsPlaying("therizinosaurus_voice"));
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(LevelMap, AMissingDiggerTemplateLeavesTheCarEmptyAndStillLoads) {
    App::Data()->CarInfo().carBodyName = "no_such_body";
    // A real template is put in first, so the null below proves that a failed lookup clears the
    // old car instead of keeping it.
    App::Data()->_Car = Resources::Load<Template>("Prefabs/车1");
    TapWorld(Hill("experience_gem")->transform()->position());
    EXPECT_EQ(App::Data()->_Car, nullptr);
    h->StepSeconds(0.9f);
    EXPECT_EQ(requested, std::vector<std::string>{"experience_gem"});
}

TEST(LevelVoices, EachLevelHasItsDinosaur) {
    struct Case {
        const char* level;
        const char* voice;
    };
    // The last two cases are names without a dinosaur, one unknown and one empty. Both must give
    // an empty voice.
    for (const Case& c : {Case{"experience_green", "rhamphorhynchus_voice"}, Case{"experience_violet", "lambeosaurus_voice"},
                          Case{"experience_blue", "therizinosaurus_voice"}, Case{"experience_gem", "tyrannosaurus_voice"},
                          Case{"experience_red", ""}, Case{"", ""}})
        EXPECT_EQ(OnClickLevel::LevelVoice(c.level), c.voice) << c.level;
}

TEST_F(LevelMap, BackAsksBeforeLeavingTheMap) {
    PressBack();
    EXPECT_EQ(Time::timeScale(), 0);
    // The second press has to be heard although time stands still, and it takes back the first:
    // time runs again and no scene was requested.
    PressBack();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(requested.empty());
}

}  // namespace
