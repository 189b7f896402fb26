// The level creatures as content: every template under Prefabs/level/creatures
// with its animator controller and clips, checked the way the creature
// components will use them (states by name, reactions that end and go back,
// curves that reach their parts, pictures that exist), and played for real.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/app/Harness.h"
#include "game/GameWiring.h"
#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace dw;

namespace {

namespace fs = std::filesystem;

// Relative to a Resources root: Load puts the template name behind it, and the folder test at the
// end joins it to the content directory.
constexpr const char* kFolder = "Prefabs/level/creatures/";

// A state that a creature plays once on request. One test compares it with the controller's data
// and another plays it. For Triceratops, the mouth opens for 2.1 s and the walk then resumes.
struct Reaction {
    std::string state;
    float seconds;     // the clip's length: how long the creature's component stays busy; 0 = any
    std::string next;  // where the state goes when it ends; empty = it holds its last pose
};

// One row of the table, and the parameter of each test in the suite. The widths bound the combined
// sprites of a fresh instance, not the root's picture alone, and an empty tag means that the tag
// is not checked.
struct CreatureCase {
    std::string name;  // template under Prefabs/level/creatures
    std::string defaultState;
    std::vector<Reaction> reactions;
    float minWidth, maxWidth;  // world units, as placed (scale 1)
    bool rootDrawn;            // the root has a renderer: it hears when it scrolls into view, or a fade tween fades it
    std::string tag;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the bytes of the struct.
void PrintTo(const CreatureCase& c, std::ostream* os) { *os << c.name; }

// Built on the first call and kept, so the parameterised suite and the folder test read the same
// table. The order of reactions matters, because they are played one after another on the same
// instance: MouseHole goes up into MouseAni_Wait and from there down into MouseAni_Hidden.
const std::vector<CreatureCase>& Cases() {
    static const std::vector<CreatureCase> cases = {
        {"Triceratops", "Blue_TriceratopsWalk", {{"Blue_TriceratopsOpenMouth", 2.1f, "Blue_TriceratopsWalk"}}, 2, 5, true, ""},
        {"Stegosaurus", "Green_StegosaurusWalk",
         {{"Green_StegosaurusOpenMouth", 1.9f, "Green_StegosaurusWalk"}, {"Green_StegosaurusWagTail", 1.9f, "Green_StegosaurusWalk"}},
         2, 5, true, ""},
        {"Crocodile", "CrocodileAni_walk", {{"CrocodileAni_Fall", 2.8f, "CrocodileAni_walk"}}, 2, 5, true, ""},
        {"Diplodocus", "Violet_DiplodocusWalk", {{"Violet_DiplodocusOpenMouth", 2.2f, "Violet_DiplodocusWalk"}}, 5, 8, true, ""},
        {"JingDragon_Violet", "JingDragon_Walk",
         {{"JingDragon_OpenMouth", 2.1f, "JingDragon_Walk"}, {"JingDragon_WagTail", 2.1f, "JingDragon_Walk"}}, 2, 5, true, ""},
        {"JingDragon_Gem", "JingDragon_Walk",
         {{"JingDragon_OpenMouth", 2.1f, "JingDragon_Walk"}, {"JingDragon_WagTail", 2.1f, "JingDragon_Walk"}}, 2, 5, true, ""},
        {"ZiDragon", "ZiDragon_Walk", {{"ZiDragon_HCB", 2.2f, "ZiDragon_Walk"}}, 1, 3, true, ""},
        {"BigZiDragon", "Green_BigDragonIdle", {{"Green_BigDragonStand", 0, "Green_BigDragonIdle"}}, 4, 8, true, ""},
        {"Dragonfly", "Dragonfly_Fly", {}, 0.7f, 1.4f, true, ""},
        {"MouseHole", "MouseAni_Hidden", {{"MouseAni_Up", 0, "MouseAni_Wait"}, {"MouseAni_Down", 0, "MouseAni_Hidden"}}, 1, 2.5f, true, ""},
        {"SmallDragon", "SmallDragon_Idle", {{"SmallDragon_Blink", 0, "SmallDragon_Idle"}}, 0.8f, 2, false, "SmallDragon"},
        {"PlayerCheer", "PlayerCheer", {}, 2, 6, true, ""},
        {"Flower_Pink", "idle", {{"Grass_Close", 0, ""}, {"Grass_Open", 0, "idle"}}, 0.8f, 2, true, ""},
        {"Flower_Yellow", "idle", {{"Grass_Close", 0, ""}, {"Grass_Open", 0, "idle"}}, 0.8f, 2, true, ""},
        {"Flower_Violet", "idle", {{"Grass_Close", 0, ""}, {"Grass_Open", 0, "idle"}}, 0.8f, 2, true, ""},
        {"Star", "Stars_Idle", {{"Stars_Up", 0, ""}}, 0.6f, 2, true, ""},
    };
    return cases;
}

// A prefix match, so that single components such as "localPosition.x" count as well as the bare
// name.
bool MovesTransform(const std::string& property) {
    return property.starts_with("localPosition") || property.starts_with("localEulerAngles") || property.starts_with("localScale");
}

class CreatureContent : public ::testing::TestWithParam<CreatureCase> {
protected:
    CreatureContent() {
        Paths::SetContentPath(DIGWORKS_CONTENT_DIR);
        Resources::SetSearchRoots({std::string(DIGWORKS_CONTENT_DIR) + "/Resources", Paths::GeneratedPath() + "/Resources"});
        {
            dw::EngineOptions options;
            options.modules = {&dw::GameWiring()};
            h = std::make_unique<Harness>(options);
        }
    }
    // The harness is released by hand, because members are destroyed only after this body has run.
    // Left to that, it would be torn down with the content paths already cleared.
    ~CreatureContent() override {
        h.reset();
        Paths::SetContentPath("");
        Resources::SetSearchRoots({});
    }

    // Uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value. A failed load therefore still returns null, and each caller has to assert on the
    // result before using it.
    std::shared_ptr<Template> Load() {
        auto tpl = Resources::Load<Template>(kFolder + GetParam().name);
        EXPECT_NE(tpl, nullptr) << kFolder << GetParam().name;
        return tpl;
    }

    // The clip's file as written, for what loading hides (a sprite path that found nothing reads as "no sprite").
    static nlohmann::json ClipFile(const std::string& clipPath) {
        const std::string file = Resources::ResolveFile(clipPath);
        std::ifstream in(file);
        // With exceptions turned off, a missing or malformed file gives a discarded value instead
        // of a throw. The caller's is_object check turns that into a failure that names the clip.
        return nlohmann::json::parse(in, nullptr, false);
    }

    // Collects every message that is not of plain Log type, so a warning counts as a problem just
    // as an error does.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& line : h->log())
            if (line.type != LogType::Log) out.push_back(line.message);
        return out;
    }

    std::unique_ptr<Harness> h;
};

TEST_P(CreatureContent, TemplateHasItsControllerStatesAndReactions) {
    const CreatureCase& c = GetParam();
    auto tpl = Load();
    ASSERT_TRUE(tpl);
    GameObject* root = tpl->root();
    // Without a tag in the table the root's tag is compared with itself, which always holds.
    EXPECT_EQ(root->tag, c.tag.empty() ? root->tag : c.tag);
    auto* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr) << c.name << ": the root carries the animator";
    const auto& ctrl = animator->controller();
    ASSERT_NE(ctrl, nullptr) << c.name;
    ASSERT_GE(ctrl->defaultState, 0);
    EXPECT_EQ(ctrl->states[size_t(ctrl->defaultState)].name, c.defaultState);
    // MouseHole is excused because its default state is the hidden mouse, which may come to rest
    // without looping.
    EXPECT_TRUE(ctrl->states[size_t(ctrl->defaultState)].loops() || c.name == "MouseHole") << c.defaultState << " should loop";
    for (const auto& st : ctrl->states) EXPECT_NE(st.clip, nullptr) << c.name << ": state " << st.name << " has no clip";

    for (const Reaction& r : c.reactions) {
        SCOPED_TRACE(r.state);
        const int i = ctrl->FindState(r.state);
        // FindState gives an index that is negative when the name is unknown, so this has to stop
        // the test before the index is used.
        ASSERT_GE(i, 0) << c.name << " lacks state " << r.state;
        const auto& st = ctrl->states[size_t(i)];
        // Grass_Close has no next state and must hold its last pose, so the flower stays shut.
        // Grass_Open must lead back to idle.
        if (r.next.empty()) {
            EXPECT_EQ(st.onEnd, StateEnd::Hold);
        } else {
            ASSERT_EQ(st.onEnd, StateEnd::Goto);
            ASSERT_GE(st.next, 0);
            EXPECT_EQ(ctrl->states[size_t(st.next)].name, r.next);
        }
        ASSERT_NE(st.clip, nullptr);
        EXPECT_FALSE(st.clip->loop);
        // Only at speed 1 is the clip's length also the time the reaction takes. At speed 2 a clip
        // of 2.1 s would be over after 1.05 s.
        EXPECT_EQ(st.speed, 1.0f);
        if (r.seconds > 0) {
            EXPECT_NEAR(st.clip->length, r.seconds, 1e-3) << "the reaction's busy time";
        }
    }
}

TEST_P(CreatureContent, CurvesReachTheirPartsAndLeaveTheRootToItsComponent) {
    auto tpl = Load();
    ASSERT_TRUE(tpl);
    Transform* root = tpl->root()->transform();
    const auto& ctrl = tpl->root()->GetComponent<Animator>()->controller();
    ASSERT_TRUE(ctrl);

    // What any state animates, every state sets: otherwise a part keeps the pose the last state left it in.
    std::map<std::string, std::set<std::pair<std::string, std::string>>> animated;
    // The union of all path and property pairs, while the map above keeps them per state. The loop
    // at the end compares the two: a colour that only one reaction animates is reported against
    // the walk, which would leave it as the reaction did.
    std::set<std::pair<std::string, std::string>> all;
    for (const auto& st : ctrl->states) {
        SCOPED_TRACE(st.name);
        const nlohmann::json doc = ClipFile(st.clipPath);
        ASSERT_TRUE(doc.is_object()) << st.clipPath;
        for (const auto& curve : doc["curves"]) {
            const std::string path = curve.value("path", "");
            const std::string property = curve.value("property", "");
            animated[st.name].insert({path, property});
            all.insert({path, property});
            // An empty path means the root itself; other paths are looked up below it. The assert
            // matters, because the checks further down use the target without testing it again.
            Transform* target = path.empty() ? root : root->Find(path);
            ASSERT_NE(target, nullptr) << st.clipPath << ": no part at '" << path << "'";
            if (path.empty()) {
                EXPECT_FALSE(MovesTransform(property)) << st.clipPath << ": the root's transform belongs to the walking code";
            }
            if (property == "sprite" || property.starts_with("color.")) {
                EXPECT_NE(target->gameObject()->GetComponent<SpriteRenderer>(), nullptr) << st.clipPath << ": " << path;
            }
            // The second element of a key is the picture's path. Each key is loaded, so one bad
            // frame in the middle of a clip is found too.
            if (property == "sprite") {
                for (const auto& key : curve["keys"])
                    EXPECT_NE(Sprite::Load(key[1].get<std::string>()), nullptr) << st.clipPath << ": " << key[1];
            }
        }
        // Events are method calls on the root's components: each needs a receiver.
        for (const auto& ev : st.clip->events) {
            bool heard = false;
            // Components without a schema are passed over, and one component with a method of that
            // name is enough.
            for (Component* comp : tpl->root()->GetComponents<Component>())
                heard = heard || (comp->schema() && comp->schema()->FindMethod(ev.function));
            EXPECT_TRUE(heard) << st.clipPath << ": no component on the root has " << ev.function;
        }
    }
    for (const auto& [state, set] : animated)
        for (const auto& key : all)
            EXPECT_TRUE(set.count(key)) << state << " leaves " << key.first << " " << key.second << " where the last state put it";
}

TEST_P(CreatureContent, EveryPartHasItsPictureOnACreatureLayer) {
    const CreatureCase& c = GetParam();
    auto tpl = Load();
    ASSERT_TRUE(tpl);
    const auto renderers = tpl->root()->GetComponentsInChildren<SpriteRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers) {
        EXPECT_NE(r->sprite(), nullptr) << c.name << ": " << r->gameObject()->name << " has no picture";
        EXPECT_TRUE(r->sortingLayerName == "Props" || r->sortingLayerName == "Foreground")
            << c.name << ": " << r->gameObject()->name << " on layer " << r->sortingLayerName;
    }
    // Checked both ways: a root marked as drawn needs a renderer, and SmallDragon, marked as not
    // drawn, must have none.
    EXPECT_EQ(tpl->root()->GetComponent<SpriteRenderer>() != nullptr, c.rootDrawn) << c.name;
}

// Instantiated and played: the size it shows, each reaction ends where it should, and nothing is reported.
TEST_P(CreatureContent, PlaysEveryStateAndComesBack) {
    const CreatureCase& c = GetParam();
    auto tpl = Load();
    ASSERT_TRUE(tpl);
    // Plays a copy, so stepping the animation does not change the loaded template.
    GameObject* go = Instantiate(tpl->root());
    ASSERT_NE(go, nullptr);
    auto* animator = go->GetComponent<Animator>();
    h->Step(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, c.defaultState);

    Bounds all;
    for (auto* r : go->GetComponentsInChildren<SpriteRenderer>()) {
        const Bounds b = r->bounds();
        // Renderers with empty bounds are left out; their corner values would otherwise stretch
        // the box with points where nothing is drawn.
        if (b.empty) continue;
        all.Encapsulate(b.min);
        all.Encapsulate(b.max);
    }
    ASSERT_FALSE(all.empty);
    EXPECT_GE(all.size().x, c.minWidth) << c.name;
    EXPECT_LE(all.size().x, c.maxWidth) << c.name;

    for (const Reaction& r : c.reactions) {
        SCOPED_TRACE(r.state);
        animator->Play(r.state);
        // Play shows in the state info only after a step, and the length read below must belong to
        // the reaction, not to the state before it.
        h->Step();
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, r.state);
        const float length = animator->GetCurrentAnimatorStateInfo(0).length;
        // The length comes from the animator because the table may hold 0 for "any". The extra 0.1
        // s carries the state past its end: a reaction of 2.1 s is stepped for 2.2 s, by when the
        // follow-on state must be showing.
        h->StepSeconds(length + 0.1f);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, r.next.empty() ? r.state : r.next);
    }
    // Comes last so that the log covers loading, instantiating and every reaction.
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The template name becomes part of the test name, so it has to be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Creatures, CreatureContent, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Nothing in the folder is left out of the table above.
TEST(CreatureFolder, EveryTemplateIsChecked) {
    std::set<std::string> listed;
    for (const auto& c : Cases()) listed.insert(c.name);
    const fs::path folder = fs::path(DIGWORKS_CONTENT_DIR) / "Resources" / kFolder;
    int found = 0;
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().extension() != ".json") continue;
        ++found;
        EXPECT_TRUE(listed.count(item.path().stem().string())) << item.path() << " is not in the table";
    }
    // The loop finds files without a row; the equal counts also catch a row whose file is gone.
    EXPECT_EQ(found, int(listed.size()));
}

}  // namespace
