// A level building the child's digger: the body carried in from the level map,
// dressed with the chosen parts, the tool picked, then the driver's jump in.
#include "DrivingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/FadeScene.h"
#include "game/core/MgrBundle.h"
#include "game/core/MgrPrefab.h"
#include "game/driving/PlayerJumpAni.h"
#include "game/workshop/DiggerRandomInit.h"

using namespace dw;

namespace {

// Runs the level's own building of the digger and checks the result. A test writes the choices
// into the saved car info, Carry() adds the body template, Enter() loads the scene and finds the
// new digger, and then frames are stepped while sprites, tool, controller state and traced sounds
// are read. The template has to be set before Enter(), because loading a level uses it up. The
// bundle variant differs only in its settings, which make the pictures arrive one after another
// over several frames.
class Setup : public dwtest::DrivingFixture {
protected:
    // The overrides go through the constructor because the base fixture applies them before it
    // creates the engine; SetUp() would be too late to choose where assets come from.
    explicit Setup(std::map<std::string, std::string> overrides = {{"export-model", "Debug"}})
        : DrivingFixture(1280, 720, std::move(overrides)) {}
    // The hub and its data manager are up, as they are long before any level.
    void SetUp() override {
        App::Data();
        h->Step();
    }
    // A reference into the live data: what a test writes here is what the next Enter() builds
    // from.
    SaveCarInfo& Info() { return App::Data()->CarInfo(); }
    // The level map's part: the body template carried into the level.
    void Carry(const std::string& body) {
        // Only the body travels as a template. Wheels, arms and tool are chosen by name alone, so
        // tests set those through Info().
        Info().carBodyName = body;
        App::Data()->_Car = Resources::Load<Template>("Prefabs/" + body);
    }
    // Loading replaces the scene's objects, so digger is looked up anew each time. Returns false,
    // with digger null when the scene loaded without a usable "Car", so callers must assert on it
    // before using digger.
    bool Enter(const std::string& level = "experience_green") {
        if (!h->LoadScene(level)) return false;
        digger = GameObject::Find("Car") ? GameObject::Find("Car")->GetComponent<DiggerMove>() : nullptr;
        return digger != nullptr;
    }
    // Gives an empty string when the object, its renderer or its sprite is missing, so a bad part
    // shows up as a failed comparison and not as a crash.
    static std::string SpriteOf(const Ref<GameObject>& o) {
        auto* r = o ? o->GetComponent<SpriteRenderer>() : nullptr;
        return r && r->sprite() ? r->sprite()->name : std::string();
    }
    std::string BodySprite() const { return SpriteOf(Ref<GameObject>(GameObject::FindWithTag("Digger"))); }
    // Gives an index only if exactly one tool is active. With none, or with tools 0 and 2 both on,
    // it returns -2, which matches neither a real index nor the -1 that ToolIndexOf() gives for an
    // unknown name.
    int ShownTool() const {
        int shown = -1, count = 0;
        for (size_t i = 0; i < digger->toolsArray.size(); ++i)
            if (digger->toolsArray[i]->activeSelf()) {
                shown = int(i);
                ++count;
            }
        return count == 1 ? shown : -2;
    }
};

TEST_F(Setup, WithTheDefaultsTheLevelShowsTheDefaultDigger) {
    Carry("车1");
    ASSERT_TRUE(Enter());
    EXPECT_EQ(App::Data()->_Car, nullptr) << "the carried template is used once";
    EXPECT_EQ(BodySprite(), "车1");
    EXPECT_EQ(SpriteOf(digger->wheels[0]), "轮1");
    EXPECT_EQ(SpriteOf(digger->wheels[1]), "轮1");
    EXPECT_EQ(SpriteOf(digger->G_BigArm), "吊臂大1");
    // The default small arm is number 5, unlike the other default parts, which are number 1.
    EXPECT_EQ(SpriteOf(digger->G_SmallArm), "吊臂小5");
    h->Step();
    EXPECT_EQ(digger->toolIndex, 0);
    EXPECT_EQ(ShownTool(), 0);
    EXPECT_EQ(int(GameObject::FindObjectsOfType<DiggerMove>().size()), 1);
}

TEST_F(Setup, TheChosenPartsDressTheCarriedBody) {
    Carry("车3");
    // The two wheels and the two arms get different numbers, so a left and right or big and small
    // mix-up would fail the checks below.
    Info().carLeftWheelName = "轮7";
    Info().carRightWheelName = "轮2";
    Info().carBigArmName = "吊臂大4";
    Info().carSmallArmName = "吊臂小2";
    Info().carToolName = "工具3";
    ASSERT_TRUE(Enter());
    EXPECT_EQ(BodySprite(), "车3");
    EXPECT_EQ(SpriteOf(digger->wheels[0]), "轮7");
    EXPECT_EQ(SpriteOf(digger->wheels[1]), "轮2");
    EXPECT_EQ(SpriteOf(digger->G_BigArm), "吊臂大4");
    EXPECT_EQ(SpriteOf(digger->G_SmallArm), "吊臂小2");
    // The pictures are checked straight after loading, the tool only after one more frame.
    h->Step();
    // Names count from 1 and indices from 0, so tool 3 is index 2.
    EXPECT_EQ(digger->toolIndex, 2);
    EXPECT_EQ(ShownTool(), 2);
    EXPECT_EQ(SpriteOf(Ref<GameObject>(digger->currentToolObject()->childObject(0))), "工具3");
}

TEST_F(Setup, EveryLevelAndBodyLoadsWithoutAComplaint) {
    for (int n = 1; n <= 9; ++n) {
        const std::string body = "车" + std::to_string(n);
        auto t = Resources::Load<Template>("Prefabs/" + body);
        ASSERT_TRUE(t && t->root()) << body;
        EXPECT_NE(t->root()->transform()->Find("Car"), nullptr) << body;
    }
    for (const char* level : {"experience_green", "experience_violet", "experience_blue", "experience_gem"}) {
        // Needed for every level, since the one before used up the template; without it the level
        // would log that no digger was carried in.
        Carry("车1");
        ASSERT_TRUE(Enter(level)) << level;
        h->StepSeconds(3);
        // Every group the later work adds to, in order.
        std::vector<std::string> groups;
        // Walks the roots in scene order and keeps only the known names. A missing, doubled or
        // misplaced group therefore changes the list, while other roots are ignored.
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            for (const char* g : {"Terrain", "Props", "Creatures", "Gems", "Decorations", "Finish"})
                if (root->name == g) groups.push_back(g);
        EXPECT_EQ(groups, (std::vector<std::string>{"Terrain", "Props", "Creatures", "Gems", "Decorations", "Finish"})) << level;
    }
    // The log covers the whole test, so one warning or error from any of the four levels or nine
    // bodies fails it.
    for (const auto& line : h->log())
        EXPECT_TRUE(line.type == LogType::Log) << line.message;
}

TEST_F(Setup, ToolNamesMapToToolIndices) {
    struct Case {
        const char* name;
        int index;
    };
    // Covers both ends of the valid range, 1 to 5, the numbers just outside it, an empty name and
    // the name of another kind of part.
    for (const Case c : {Case{"工具1", 0}, Case{"工具2", 1}, Case{"工具3", 2}, Case{"工具4", 3}, Case{"工具5", 4}, Case{"工具6", -1},
                         Case{"工具0", -1}, Case{"", -1}, Case{"吊臂大1", -1}})
        EXPECT_EQ(DiggerRandomInit::ToolIndexOf(c.name), c.index) << c.name;
}

TEST_F(Setup, AnUnknownToolKeepsTheDiggersOwn) {
    Carry("车2");
    // Tool 9 is outside the five known names, so the digger keeps its own tool at index 0.
    Info().carToolName = "工具9";
    ASSERT_TRUE(Enter());
    h->Step();
    EXPECT_EQ(digger->toolIndex, 0);
    EXPECT_EQ(ShownTool(), 0);
}

TEST_F(Setup, ALevelOpenedOnItsOwnBuildsTheConfiguredDigger) {
    Info().carBodyName = "车6";
    // The name alone is set and the template is missing, so the level has to find the body by its
    // configured name.
    App::Data()->_Car = nullptr;
    ASSERT_TRUE(Enter("experience_violet"));
    EXPECT_EQ(BodySprite(), "车6");
    EXPECT_TRUE(h->LogContains("no digger was carried into this level"));
}

TEST_F(Setup, TheDriverJumpsInAndHandsTheDiggerToTheChild) {
    Carry("车1");
    ASSERT_TRUE(Enter());
    // These are found before the jump starts. `jump` must not be used after the end of the jump,
    // when its "JumpIn" object is destroyed.
    auto* jump = GameObject::Find("Jumper")->GetComponent<Animator>();
    auto* seated = GameObject::FindWithTag("Player_Digger");
    auto* squat = GameObject::Find("Car_CenterPoint");
    ASSERT_TRUE(jump && seated && squat);
    EXPECT_FALSE(seated->GetComponent<SpriteRenderer>()->enabled()) << "nobody in the cab before the jump";
    EXPECT_FALSE(seated->childObject(0)->childObject(0)->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(digger->isStartController);

    h->StepUntil([&] { return jump->GetCurrentAnimatorStateInfo(0).IsName("Player_Jump01"); }, 120);
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController);
    // The flag is already true here, so it is the AnimatorController state alone that makes the
    // digger ignore the finger below.
    EXPECT_TRUE(digger->isStartController);
    // A finger while the driver is in the air does nothing.
    Input::InjectFingerDown(0, RightEdge());
    h->Step();
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController);
    Input::InjectFingerUp(0);

    // The landing sound marks the moment the driver reaches the cab; one more frame then lets the
    // changes checked below take effect.
    h->StepUntil([&] { return !Sounds("dino_land").empty(); }, 120);
    h->Step();
    EXPECT_NEAR(squat->transform()->localScale().y, 0.97f, 1e-4) << "the digger squats under the driver";
    // The body hangs under the squat point only while it is squashed, so scaling that one parent
    // squashes the digger. Once the engine starts it must be back under "Enmeble" with the scale
    // at 1.
    EXPECT_TRUE(GameObject::FindWithTag("Digger")->transform()->IsChildOf(squat->transform()));
    EXPECT_TRUE(seated->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(seated->GetComponent<Animator>()->enabled());
    EXPECT_EQ(GameObject::Find("digger_Controller"), nullptr) << "the jumping driver is hidden";

    h->StepUntil([&] { return !Sounds("engine_start").empty(); }, 120);
    EXPECT_EQ(squat->transform()->localScale().y, 1);
    EXPECT_TRUE(GameObject::FindWithTag("Digger")->transform()->IsChildOf(GameObject::Find("Enmeble")->transform()));
    EXPECT_EQ(digger->_ControllerState, ControllerType::NoneController);
    h->StepSeconds(1.0f);
    EXPECT_EQ(GameObject::Find("JumpIn"), nullptr) << "the jump is cleared away";
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);

    // The jump-in's own sounds, in order; the level's music plays beside them.
    std::vector<std::string> order;
    for (const auto& e : Events("sound")) {
        const std::string clip = e.value("clip", "");
        // Repeats in a row count once, so several events for one clip leave a single entry.
        if (clip != "bg_loop" && (order.empty() || order.back() != clip)) order.push_back(clip);
    }
    const std::vector<std::string> expected = {"truck_down", "yapi", "dino_jump", "dino_land", "engine_start"};
    // Stops the test here if there are too few sounds; the range built below would otherwise run
    // past the end of `order`.
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + long(expected.size())), expected);
    const float loaded = Events("scene_loaded").back().value("gt", 0.0f);
    // The two delays add up: the jump sound comes about 0.7 seconds after loading. The tolerance
    // of 0.02 is just over one frame at 60 a second.
    EXPECT_NEAR(Sounds("yapi").front().gt - loaded, 0.2f, 0.02f);
    EXPECT_NEAR(Sounds("dino_jump").front().gt - Sounds("yapi").front().gt, 0.5f, 0.02f);

    // Now a finger drives.
    Input::InjectFingerDown(0, RightEdge());
    h->Step();
    EXPECT_EQ(digger->_ControllerState, ControllerType::PlayerController);
}

TEST_F(Setup, TheTallCabGetsItsOwnJump) {
    Carry("车8");
    ASSERT_TRUE(Enter());
    auto* jump = GameObject::Find("Jumper")->GetComponent<Animator>();
    // Just past the 0.7 seconds at which the jump begins, so its animation is already playing.
    h->StepSeconds(0.8f);
    EXPECT_TRUE(jump->GetCurrentAnimatorStateInfo(0).IsName("Player_Jump08"));
    h->StepSeconds(2);
    EXPECT_TRUE(GameObject::FindWithTag("Player_Digger")->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(digger->_ControllerState, ControllerType::NoneController);
}

// Everything from the asset bundles, as the game ships: the carried body, each part's picture.
class BundleSetup : public Setup {
protected:
    BundleSetup() : Setup({{"export-model", "Debug"}, {"asset-type", "Bundle"}}) {}
};

TEST_F(BundleSetup, TheDiggerIsDressedPartByPartThenTheDriverJumps) {
    // The level map's step: the body template from its bundle.
    App::Prefab()->LoadObject("车4", [](std::shared_ptr<Asset> a) { App::Data()->_Car = std::dynamic_pointer_cast<Template>(a); });
    // The file:// fetches run on curl's clock; give them real time between frames.
    ASSERT_TRUE(h->StepUntil([] {
        WebRequest::WaitForActivity(20);
        // The load callback stores null if the asset isn't a Template; the wait then runs out and
        // the assert fails.
        return App::Data()->_Car != nullptr;
    }, 120));
    // Carry() isn't used here because it would replace the template from the bundle with one from
    // Resources.
    Info().carBodyName = "车4";
    Info().carLeftWheelName = "轮3";
    Info().carRightWheelName = "轮8";
    Info().carBigArmName = "吊臂大6";
    Info().carSmallArmName = "吊臂小9";
    Info().carToolName = "工具4";
    ASSERT_TRUE(Enter());
    const float entered = Time::time();
    // The order in which the pictures arrive, and when the jump is let go.
    std::vector<std::string> arrived;
    // Runs parallel to `arrived`: entry i is the frame in which picture i was first seen.
    std::vector<long> frames;
    // Records a part only the first time it shows the wanted picture, though it is called every
    // frame.
    auto note = [&](const char* what, const Ref<GameObject>& part, const char* want) {
        if (SpriteOf(part) == want && std::find(arrived.begin(), arrived.end(), what) == arrived.end()) {
            arrived.push_back(what);
            frames.push_back(Time::frameCount());
        }
    };
    bool jumpBeforeLastPicture = false;
    ASSERT_TRUE(h->StepUntil([&] {
        WebRequest::WaitForActivity(20);
        note("left wheel", digger->wheels[0], "轮3");
        note("right wheel", digger->wheels[1], "轮8");
        note("big arm", digger->G_BigArm, "吊臂大6");
        note("small arm", digger->G_SmallArm, "吊臂小9");
        // Checked after the four notes, so a last picture that arrives in the same frame as the
        // jump is enabled is not counted as late.
        if (digger->_PlayerJumpAni->enabled() && arrived.size() < 4) jumpBeforeLastPicture = true;
        return arrived.size() == 4 && digger->_PlayerJumpAni->enabled();
    }, 300));
    EXPECT_EQ(arrived, (std::vector<std::string>{"left wheel", "right wheel", "big arm", "small arm"}));
    // Each picture is asked for once the one before it arrived, so they come in frames of their own.
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()) && std::adjacent_find(frames.begin(), frames.end()) == frames.end())
        << frames[0] << " " << frames[1] << " " << frames[2] << " " << frames[3];
    EXPECT_FALSE(jumpBeforeLastPicture) << "the screen stays covered until the last picture";
    EXPECT_EQ(BodySprite(), "车4");
    EXPECT_EQ(digger->toolIndex, 3);
    // The part pictures' bundle is let go five seconds after the level started.
    EXPECT_TRUE(App::Bundle()->IsLoaded("Parts"));
    // The two checks sit on either side of the five seconds: the bundle is still loaded at about
    // 4.8 and gone by about 5.2.
    h->StepUntil([&] { return Time::time() - entered > 4.8f; }, 600);
    EXPECT_TRUE(App::Bundle()->IsLoaded("Parts"));
    h->StepSeconds(0.4f);
    EXPECT_FALSE(App::Bundle()->IsLoaded("Parts"));
    EXPECT_EQ(SpriteOf(digger->wheels[0]), "轮3") << "pictures already shown stay";
}

}  // namespace
