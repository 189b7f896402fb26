/*
 * Turns JSON scenes and templates into live objects and checks both the result and the messages
 * for bad input. Most tests read files from the test data folder, while the later ones build JSON
 * text in place and pass it to ContentLoader::BuildObjects. Mistakes are expected to cost only the
 * faulty piece and to be logged with file, object and field. Scene changes take effect as the
 * Harness steps frames, so tests call Step before looking at the active scene. Recorder components
 * write to the shared Calls list, which shows which lifecycle methods ran.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace dw;
using dwtest::Calls;
using dwtest::Recorder;

namespace {

// The content path, the search roots and the Calls list are shared by the process, so SetUp points
// them at known values for every test and TearDown clears the two paths. The Harness is a member:
// it exists before SetUp runs and outlives TearDown.
class Content : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetContentPath(DIGWORKS_TEST_DATA);
        Resources::SetSearchRoots({std::string(DIGWORKS_TEST_DATA) + "/Resources"});
        Calls().clear();
    }
    void TearDown() override {
        Paths::SetContentPath("");
        Resources::SetSearchRoots({});
    }
    Harness h;
};

TEST_F(Content, SceneFileBuildsObjectsWithTransformsReferencesAndTemplates) {
    ASSERT_TRUE(h.LoadScene("good"));
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_NEAR(a->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(a->transform()->localEulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(a->transform()->localScale().x, 2, 1e-5);
    auto* ra = a->GetComponent<Recorder>();
    ASSERT_NE(ra, nullptr);
    GameObject* b = a->transform()->Find("B")->gameObject();
    EXPECT_FALSE(b->activeSelf());
    // A and B refer to each other, so whichever is built first names an object that does not exist
    // yet. References can therefore only be resolved once the objects of the file are built.
    EXPECT_EQ(ra->other.get(), b);
    EXPECT_EQ(b->GetComponent<Recorder>()->other.get(), a);

    GameObject* wheel = GameObject::Find("Wheel_L");
    ASSERT_NE(wheel, nullptr);
    auto* rw = wheel->GetComponent<Recorder>();
    EXPECT_EQ(rw->label, "left") << "scene fields override the template's";
    // The scene's Recorder entry changes the one that came with the template. If it were added
    // instead, there would be two components and the label check could read either.
    EXPECT_EQ(wheel->GetComponents<Recorder>().size(), 1u) << "an override merges into the template's component";
    // The reference must lead to the hub of this copy. If it still led to the template's own hub,
    // every placed wheel would share one object that is not in the scene.
    EXPECT_EQ(rw->other.get(), wheel->transform()->Find("hub")->gameObject()) << "template references point into the copy";
    EXPECT_FALSE(wheel->transform()->Find("hub")->gameObject()->activeSelf());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "good");
    // B is inactive: only A and the wheel woke up.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "B.Awake"), 0);
    // The exact count matters: an object built in several steps must still wake only once.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Awake"), 1);
}

TEST_F(Content, KeysStartingWithTwoSlashesAreNotesAndAreSkipped) {
    // Puts a "//" key at each level where keys are checked: the object, its transform, a component
    // and a child's override. The real values beside them must still be applied.
    auto t = Resources::TemplateFromText(R"({"$type": "template", "object": {
        "//": "a note on the object", "name": "Noted",
        "transform": {"//": "in the transform too", "position": [3, 0, 0]},
        "components": [{"type": "Recorder", "//": "why the label", "label": "kept"}],
        "children": [{"template": "Prefabs/wheel", "name": "Child", "overrides": {"hub": {"//": "and in an override", "active": false}}}]}})",
                                         "noted.json");
    ASSERT_NE(t, nullptr);
    // An unknown key is reported under the file name, so the absence of "noted.json" from the log
    // shows that no note was taken for a mistake.
    for (const auto& l : h.log()) EXPECT_EQ(l.message.find("noted.json"), std::string::npos) << l.message;
    EXPECT_NEAR(t->root()->transform()->localPosition().x, 3, 1e-6);
    EXPECT_EQ(t->root()->GetComponent<Recorder>()->label, "kept");
    EXPECT_FALSE(t->root()->transform()->Find("Child/hub")->gameObject()->activeSelf());
    // A key that merely contains slashes is still a mistake.
    Resources::TemplateFromText(R"({"$type": "template", "object": {"name": "N", "a//b": 1}})", "slashes.json");
    EXPECT_TRUE(h.LogContains("unknown object key 'a//b'"));
}

TEST_F(Content, MalformedSceneIsReportedPiecewiseAndTheRestLoads) {
    // The load succeeds despite the faults in the file. Each of them is then looked for by its own
    // message, so one bad object must not hide the next.
    ASSERT_TRUE(h.LoadScene("malformed"));
    EXPECT_NE(GameObject::Find("ok"), nullptr);
    // Each problem names the file, the object and the component and field.
    EXPECT_TRUE(h.LogContains("malformed.json: bad1: NoSuchComponent: unknown component type"));
    EXPECT_TRUE(h.LogContains("malformed.json: bad1: Recorder.label: expected a text"));
    EXPECT_TRUE(h.LogContains("malformed.json: bad1: Recorder.nonsense: unknown field"));
    EXPECT_TRUE(h.LogContains("no object with id 'missing'"));
    EXPECT_TRUE(h.LogContains("malformed.json: bad2: Transform.position"));
    EXPECT_TRUE(h.LogContains("template 'Prefabs/nothing' not found"));
    // A nested object is reported by its path from the root, since a bare "d2" could appear in
    // several places.
    EXPECT_TRUE(h.LogContains("malformed.json: deep/d1/d2: components must be a list"));
    GameObject* bad1 = GameObject::Find("bad1");
    ASSERT_NE(bad1, nullptr);
    EXPECT_NE(bad1->GetComponent<Recorder>(), nullptr) << "a bad field leaves the component in place";
}

TEST_F(Content, BrokenOrMissingScenesKeepTheCurrentScene) {
    ASSERT_TRUE(h.LoadScene("good"));
    for (const char* name : {"broken", "notalist"}) {
        h.ClearLog();
        // LoadScene returns true here because the scene can be found; its contents turn out to be
        // bad only later, while frames run. A true result therefore does not promise that the
        // scene will become active.
        EXPECT_TRUE(SceneManager::LoadScene(name));
        h.Step(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "good") << name;
        EXPECT_FALSE(h.log().empty()) << name;
    }
    h.ClearLog();
    // A scene that does not exist is refused at once, and so is a name that climbs out with "..".
    // In both cases no load is started and the current scene stays.
    EXPECT_FALSE(SceneManager::LoadScene("does_not_exist"));
    EXPECT_TRUE(h.LogContains("does_not_exist"));
    EXPECT_FALSE(SceneManager::LoadScene("../scenes/good"));
    h.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "good");
}

TEST_F(Content, SyncLoadSwitchesAtTheEndOfTheFrame) {
    int loaded = 0;
    // The subscription object is kept in a local so that it lasts for the whole test. The handler
    // counts only "good", which keeps any other scene's load out of the count.
    Subscription sub = SceneManager::OnSceneLoaded.Subscribe([&](Scene* s) {
        if (s->name == "good") ++loaded;
    });
    ASSERT_TRUE(SceneManager::LoadScene("good"));
    // Right after the call the old scene is still active. Code that runs later in the same frame
    // must not expect to find the new objects.
    EXPECT_NE(SceneManager::ActiveSceneName(), "good");
    h.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "good");
    EXPECT_EQ(loaded, 1);
}

TEST_F(Content, AsyncLoadHoldsActivationUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("good");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    // Ten frames are far more than the single one needed after release below, so only the flag can
    // be holding the load back.
    h.Step(10);
    EXPECT_FALSE(op->isDone());
    // Progress stops at 0.9 while activation is held and reaches 1 only with the switch. A loading
    // screen that waits for 1 before it sets the flag would wait forever.
    EXPECT_NEAR(op->progress(), 0.9f, 1e-6);
    EXPECT_NE(SceneManager::ActiveSceneName(), "good");
    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "good");
    // A missing scene gives a null operation, so callers must check before they touch the flag.
    EXPECT_EQ(SceneManager::LoadSceneAsync("nope"), nullptr);
}

TEST_F(Content, TemplatesAreLoadedOnceAndNeverLive) {
    auto t1 = Resources::Load<Template>("Prefabs/wheel");
    auto t2 = Resources::Load<Template>("Prefabs/wheel");
    ASSERT_NE(t1, nullptr);
    // Both loads give the same pointer, so a change made to a loaded template would show in later
    // copies. Change the result of Instantiate instead.
    EXPECT_EQ(t1, t2);
    EXPECT_TRUE(t1->root()->isTemplate());
    EXPECT_EQ(GameObject::Find("wheel"), nullptr) << "a template is not in the scene";
    EXPECT_TRUE(Calls().empty()) << "template objects get no lifecycle calls";
    GameObject* copy = Instantiate(t1->root());
    EXPECT_EQ(GameObject::Find("wheel"), copy);
    // Calls was empty until the copy was made, so the first recorded call has to come from the
    // copy.
    EXPECT_EQ(Calls().front(), "wheel.Awake");
    EXPECT_EQ(Resources::Load("Prefabs/none"), nullptr);
    EXPECT_EQ(Resources::Load("../../etc/passwd"), nullptr);
}

TEST_F(Content, ContentCallsMethodsByName) {
    auto* go = GameObject::Create("m");
    auto* r = go->AddComponent<Recorder>();
    // The method is looked up by its text name, as content files do it. An unknown name returns
    // false and leaves a log line instead of stopping the program.
    EXPECT_TRUE(r->Invoke("Ping", MethodArg::String("hi")));
    EXPECT_EQ(Calls().back(), "m.Ping(hi)");
    EXPECT_FALSE(r->Invoke("NoSuchMethod", {}));
    EXPECT_TRUE(h.LogContains("NoSuchMethod"));
}

struct Counts : Component {
    // The starting value 7 appears in none of the accepted cases, so finding it after a load
    // proves that the refused number was never stored.
    int count = 7;
    std::vector<int> more;
    template <class S> static void Reflect(S& s) { DW_FIELDS(s, count, more); }
};
// Content refers to the component by this registered text, not by the C++ name, so the JSON below
// has to use "ContentTestCounts".
DW_REGISTER_COMPONENT_NAMED(Counts, "ContentTestCounts")

TEST_F(Content, IntegerFieldsRefuseFractionsAndValuesOutOfRangeWithOneLineEach) {
    // The value is what the field must hold afterwards. A whole number written as -3.0 is accepted
    // as -3, but 2.5 is not rounded. 2147483647 is the largest 32-bit int and one more is refused.
    // 18446744073709551615 is 2^64 - 1, which a careless cast would turn into -1.
    struct Case {
        const char* json;
        bool accepted;
        int value;
    };
    // Built so that a conversion before the range check would be undefined behaviour (caught by UBSan).
    for (const Case c : {Case{"42", true, 42}, Case{"-3.0", true, -3}, Case{"2147483647", true, 2147483647},
                         Case{"2.5", false, 7}, Case{"1e30", false, 7}, Case{"-1e300", false, 7},
                         Case{"2147483648", false, 7}, Case{"18446744073709551615", false, 7}, Case{"9.3e18", false, 7}}) {
        SCOPED_TRACE(c.json);
        h.ClearLog();
        LoadContext ctx;
        ctx.file = "counts.json";
        // The number is pasted in as text so that the JSON parser sees it exactly as written,
        // whether that makes it an integer or a floating-point value.
        const std::string doc = std::string(R"([{"name": "n", "components": [{"type": "ContentTestCounts", "count": )") + c.json + "}]}]";
        auto roots = ContentLoader::BuildObjects(nlohmann::json::parse(doc), ctx);
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->GetComponent<Counts>()->count, c.value);
        EXPECT_EQ(ctx.errors, c.accepted ? 0 : 1);
        if (!c.accepted) {
            // Exactly one line is allowed, so the fault is neither lost nor reported a second time
            // by another stage.
            EXPECT_EQ(h.CountLog("counts.json: n: ContentTestCounts.count: "), 1);
        }
    }
}

// Serves as both the sender and the receiver of events. Each method leaves a different text in
// heard, so a test can tell which one ran and with what argument. Only methods listed in
// DW_METHODS can be named by content.
struct Binder : Component {
    EventList onFire;
    std::vector<std::string> heard;
    void Plain() { heard.push_back("plain"); }
    void Text(const std::string& t) { heard.push_back("text " + t); }
    // std::to_string prints a float with six decimals, which is why the expected text for 2 is
    // "number 2.000000".
    void Number(float f) { heard.push_back("number " + std::to_string(f)); }
    void Count(int i) { heard.push_back("count " + std::to_string(i)); }
    void Flag(bool b) { heard.push_back(b ? "flag on" : "flag off"); }
    // A null reference is written as "none", so a lost argument shows up as a wrong text and not
    // as a crash.
    void Take(Transform* t) { heard.push_back(std::string("take ") + (t ? t->gameObject()->name : "none")); }
    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, onFire);
        DW_METHODS(s, Plain, Text, Number, Count, Flag, Take);
    }
};
DW_REGISTER_COMPONENT_NAMED(Binder, "ContentTestBinder")

// Bindings are checked when the file loads: the kind, that the target carries it, the method and its argument.
TEST_F(Content, EventBindingsAreCheckedAgainstTheTargetsMethodsWhenContentLoads) {
    // Each case fills in exactly one of the last two fields: error for a refused binding, or heard
    // for the text the target records when the event fires.
    struct Case {
        const char* call;
        const char* error;  // nullptr: accepted
        const char* heard;
    };
    // Arguments must fit the method's parameter. For Count, 3.0 passes as 3 while 2.5 is refused.
    // Take wants a Transform, so its reference has to name that component, and a bare object
    // reference is not enough. SpriteRenderer is a real kind that the target lacks, which gives a
    // different message from a kind that does not exist.
    const Case cases[] = {
        {R"("component": "ContentTestBinder", "method": "Plain")", nullptr, "plain"},
        {R"("component": "ContentTestBinder", "method": "Text", "arg": "hi")", nullptr, "text hi"},
        {R"("component": "ContentTestBinder", "method": "Number", "arg": 2)", nullptr, "number 2.000000"},
        {R"("component": "ContentTestBinder", "method": "Count", "arg": 3.0)", nullptr, "count 3"},
        {R"("component": "ContentTestBinder", "method": "Flag", "arg": true)", nullptr, "flag on"},
        {R"("component": "ContentTestBinder", "method": "Take", "arg": {"ref": "other", "component": "Transform"})", nullptr,
         "take other"},
        {R"("component": "ContentTestBinder", "method": "Plian")", "'ContentTestBinder' has no method 'Plian' that content can call", nullptr},
        {R"("component": "ContentTestBindr", "method": "Plain")", "a call names 'ContentTestBindr', which is no component kind", nullptr},
        {R"("component": "SpriteRenderer", "method": "Plain")", "the call's target 'target' has no SpriteRenderer", nullptr},
        {R"("component": "ContentTestBinder", "method": "Text")", "takes a text; none is given", nullptr},
        {R"("component": "ContentTestBinder", "method": "Text", "arg": 4)", "takes a text; the argument given does not fit", nullptr},
        {R"("component": "ContentTestBinder", "method": "Count", "arg": 2.5)", "takes an integer; the argument given", nullptr},
        {R"("component": "ContentTestBinder", "method": "Plain", "arg": "x")", "takes no argument; the argument given", nullptr},
        {R"("component": "ContentTestBinder", "method": "Take", "arg": {"ref": "other"})", "takes an object reference", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        h.ClearLog();
        LoadContext ctx;
        ctx.file = "bindings.json";
        // The order of the three objects matters, because the code below takes the target from
        // roots[0] and the button from roots[2]. The binding finds its target by id, written as
        // "#target".
        const std::string doc = std::string(R"([
            {"id": "target", "name": "target", "components": [{"type": "ContentTestBinder"}]},
            {"id": "other", "name": "other"},
            {"name": "button", "components": [{"type": "ContentTestBinder", "onFire": [{"target": "#target", )") + c.call + "}]}]}]";
        auto roots = ContentLoader::BuildObjects(nlohmann::json::parse(doc), ctx);
        ASSERT_EQ(roots.size(), 3u);
        // Places the built objects in the active scene before the event is fired.
        ContentLoader::Materialize(roots, SceneManager::GetActiveScene(), nullptr);
        auto* button = roots[2]->GetComponent<Binder>();
        auto* target = roots[0]->GetComponent<Binder>();
        if (c.error) {
            EXPECT_EQ(ctx.errors, 1);
            int lines = 0;
            // rfind with position 0 matches only at the start of the message, so the line must
            // begin with the file, object and field. Each match adds 1, and both the prefix and
            // the reason must be in the same line.
            for (const auto& l : h.log())
                lines += l.message.rfind("bindings.json: button: ContentTestBinder.onFire: ", 0) == 0 &&
                         l.message.find(c.error) != std::string::npos;
            EXPECT_EQ(lines, 1) << "one line with the file, the object and the field";
            EXPECT_EQ(button->onFire.GetPersistentEventCount(), 0) << "a refused binding is not kept";
        } else {
            EXPECT_EQ(ctx.errors, 0);
            // Nothing is passed here, so whatever argument the target records has to come from the
            // binding in the file.
            button->onFire.Invoke();
            EXPECT_EQ(target->heard, std::vector<std::string>{c.heard});
        }
        // Every case uses the same ids and names, so the objects are removed at once to keep one
        // case from finding those of another.
        for (GameObject* r : roots) DestroyImmediate(r);
    }
}

}  // namespace
