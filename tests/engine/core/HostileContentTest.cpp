// Content as a careless author or a hostile file writes it: every bad value is one error
// line naming the file (and object, component, field), and nothing aborts, recurses without
// end or lets an exception out of a frame.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "tests/support/TempDir.h"

using namespace dw;

namespace {

// Feeds broken scenes, templates, field values and throwing callbacks to the engine, and checks
// that the trouble is logged while the engine keeps working. The fixture points the content and
// resource paths at a temporary folder; a case writes its JSON there, loads it by name and
// searches the harness's log. Cases that run in a loop clear the log first, since a message left
// by the previous round would satisfy the search. The enum and its component give the field reader
// a registered type with three known values.
enum class Gear { Low, Mid, High };

struct Gearbox : Component {
    // The default is none of the values the enum test expects to be accepted, so a refused value
    // that leaves the field alone can be told from one that was clamped or zeroed.
    Gear gear = Gear::Mid;
    template <class S> static void Reflect(S& s) { DW_FIELDS(s, gear); }
};

}  // namespace

// The names follow the order of the enumerators, so "High" and 2 mean the same value.
DW_ENUM_NAMES(Gear, "Low", "Mid", "High")
DW_REGISTER_COMPONENT_NAMED(Gearbox, "HostileContentGearbox")

namespace {

// An output stream does not create folders, so they are made first. The temporary stream closes at
// the end of its statement, and the file is complete when the caller loads it.
void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Nested(3) gives [[[]]]. The brackets balance at any depth, so only the depth can be the reason
// for a refusal.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

class HostileContent : public ::testing::Test {
protected:
    void SetUp() override {
        // These paths outlive a single test, so TearDown has to reset them or the next test would
        // look in a deleted folder.
        Paths::SetContentPath(dir.path());
        Resources::SetSearchRoots({dir / "Resources"});
    }
    void TearDown() override {
        Paths::SetContentPath("");
        Resources::SetSearchRoots({});
    }
    // A scene with the given objects after a marker object that must always load.
    void Scene(const std::string& name, const std::string& objects) {
        // The separating comma is written only when there are objects to follow; with an empty
        // string the scene holds just the marker and is still valid JSON.
        Write(dir / ("scenes/" + name + ".json"), R"({ "objects": [ { "name": "Marker" })" + (objects.empty() ? "" : ", " + objects) + "] }");
    }
    // Declared before the harness, and so destroyed after it: the folder exists for as long as the
    // harness does.
    dwtest::TempDir dir{"dw-hostile"};
    Harness h;
};

TEST_F(HostileContent, UnparsableFilesAreOneErrorAndTheCurrentSceneStays) {
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // 1e400 is well-formed but beyond the largest double, about 1.8e308, so the parser refuses it
    // as a number out of range.
    const Case cases[] = {
        {"huge_number", R"({ "objects": [ { "name": "A", "transform": { "position": [1e400, 0, 0] } } ] })", "not valid JSON"},
        // Quoting it in the error ("template ... not found") would recurse a million levels.
        {"deep_value", R"({ "objects": [ { "name": "A", "template": )" + Nested(1000000) + "} ] }", "nesting deeper than"},
    };
    // Gives the failing loads below a current scene that they must leave in place.
    Scene("start", "");
    ASSERT_TRUE(h.LoadScene("start"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir / (std::string("scenes/") + c.name + ".json"), c.text);
        h.ClearLog();
        // Two frames follow the request, so a load put off to a frame boundary would have taken
        // effect before the active scene is checked.
        SceneManager::LoadScene(c.name);
        h.Step(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "start");
        EXPECT_TRUE(h.LogContains(std::string(c.name) + ".json"));
        EXPECT_TRUE(h.LogContains(c.says));
    }
    // A resource file the same way: it is not a template, and the game goes on.
    Write(dir / "Resources/Prefabs/huge.json", R"({ "$type": "template", "object": { "name": "H", "transform": { "scale": 1e400 } } })");
    Write(dir / "Resources/Prefabs/deep.json", R"({ "$type": "template", "object": { "name": "D", "template": )" + Nested(1000000) + "} }");
    EXPECT_EQ(Resources::Load<Template>("Prefabs/huge"), nullptr);
    EXPECT_EQ(Resources::Load<Template>("Prefabs/deep"), nullptr);
    EXPECT_TRUE(h.LogContains("deep.json"));
}

TEST_F(HostileContent, TemplatesThatIncludeThemselvesAreRefused) {
    struct Case {
        const char* name;
        const char* placed;
    };
    Write(dir / "Resources/Prefabs/self.json", R"({ "$type": "template", "object": { "name": "Self", "children": [ { "template": "Prefabs/self" } ] } })");
    Write(dir / "Resources/Prefabs/ping.json", R"({ "$type": "template", "object": { "name": "Ping", "children": [ { "template": "Prefabs/pong" } ] } })");
    Write(dir / "Resources/Prefabs/pong.json", R"({ "$type": "template", "object": { "name": "Pong", "children": [ { "template": "Prefabs/ping" } ] } })");
    // The second case needs a check on the whole chain: ping includes pong, which includes ping
    // again, and neither names itself directly.
    for (const Case& c : {Case{"direct", "Prefabs/self"}, Case{"through_another", "Prefabs/ping"}}) {
        SCOPED_TRACE(c.name);
        Scene(c.name, std::string(R"({ "template": ")") + c.placed + R"(", "name": "Placed" })");
        h.ClearLog();
        ASSERT_TRUE(h.LoadScene(c.name));
        // The refused include does not take the rest of the scene with it.
        EXPECT_NE(GameObject::Find("Marker"), nullptr);
        EXPECT_TRUE(h.LogContains("includes itself"));
    }
}

TEST_F(HostileContent, ErrorsQuoteAShortPieceOfAValue) {
    // The value comes to more than 36,000 characters of JSON, against a limit of 300 for the whole
    // message. The last key takes no comma, which keeps the object valid.
    std::string big = "{";
    for (int i = 0; i < 2000; ++i) big += "\"k" + std::to_string(i) + "\": [1, 2, 3],";
    big += "\"end\": 0}";
    Scene("quoted", R"({ "name": "T", "template": )" + big + " }");
    ASSERT_TRUE(h.LoadScene("quoted"));
    // Asserted first, because the loop below would pass without checking anything if no line
    // matched.
    ASSERT_TRUE(h.LogContains("not found"));
    for (const auto& line : h.log())
        if (line.message.find("not found") != std::string::npos) {
            EXPECT_LT(line.message.size(), 300u) << line.message;
        }
}

TEST_F(HostileContent, EnumFieldsTakeOnlyTheirValues) {
    struct Case {
        const char* json;
        bool accepted;
        Gear value;
    };
    // 3 and -1 lie just outside the enum. 2147483648 is one more than a 32-bit int can hold, so it
    // must be refused as well and not wrap to some other number. Refused values expect Mid, the
    // default.
    for (const Case& c : {Case{"0", true, Gear::Low}, Case{"2", true, Gear::High}, Case{"\"High\"", true, Gear::High},
                          Case{"3", false, Gear::Mid}, Case{"-1", false, Gear::Mid}, Case{"2147483648", false, Gear::Mid},
                          Case{"\"Reverse\"", false, Gear::Mid}}) {
        SCOPED_TRACE(c.json);
        h.ClearLog();
        LoadContext ctx;
        ctx.file = "gears.json";
        const std::string doc = std::string(R"([{"name": "g", "components": [{"type": "HostileContentGearbox", "gear": )") + c.json + "}]}]";
        auto roots = ContentLoader::BuildObjects(nlohmann::json::parse(doc), ctx);
        ASSERT_EQ(roots.size(), 1u);
        // The component is built even when its field is refused; only the field keeps its default.
        EXPECT_EQ(roots[0]->GetComponent<Gearbox>()->gear, c.value);
        EXPECT_EQ(ctx.errors, c.accepted ? 0 : 1);
        if (!c.accepted) {
            // Exactly one line, which names the file, the object, the component and the field in
            // that order.
            EXPECT_EQ(h.CountLog("gears.json: g: HostileContentGearbox.gear: "), 1);
        }
    }
}

TEST_F(HostileContent, AKindThatIsNotTextIsAnErrorNotAnException) {
    for (const char* doc : {R"({ "$type": 5, "object": { "name": "X" } })", R"({ "$type": ["template"], "object": {} })"}) {
        SCOPED_TRACE(doc);
        h.ClearLog();
        const std::string text(doc);
        std::shared_ptr<Asset> made;
        // The kind passed in is a plain "template"; it is the $type inside the bytes that is a
        // number or a list. Reading either as a string would make the JSON library throw.
        EXPECT_NO_THROW(made = Resources::LoadFromBytes("template", std::vector<uint8_t>(text.begin(), text.end()), "odd.json"));
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(h.LogContains("odd.json"));
    }
}

// A module hook and an event handler that throw: logged with who threw, and the frame goes on.
int gHooksAfter = 0;
void ThrowingHook() { throw std::runtime_error("hook broke"); }
void CountingHook() { ++gHooksAfter; }

TEST(HostileHooks, ExceptionsNeverLeaveAHookOrAHandler) {
    // Both hooks run in the same phase with the throwing one listed first, so a count of 3 after
    // three frames shows that the exception ended neither the phase nor the later frames.
    static const Wiring wiring{.name = "hostile",
                               .registrations = {},
                               .hooks = {{EnginePhase::Tweens, "throws", &ThrowingHook}, {EnginePhase::Tweens, "counts", &CountingHook}}};
    EngineOptions options;
    options.modules = {&wiring};
    Harness h(options);
    gHooksAfter = 0;
    EXPECT_NO_THROW(h.Step(3));
    EXPECT_EQ(gHooksAfter, 3) << "the next hook still runs";
    EXPECT_TRUE(h.LogContains("hostile/throws"));
    EXPECT_TRUE(h.LogContains("hook broke"));

    GameObject* owner = GameObject::Create("Listener");
    auto* gearbox = owner->AddComponent<Gearbox>();
    Signal<int> signal;
    std::vector<int> heard;
    // The owner passed to Connect is what the log line names: the component's registered name and
    // its object. The second handler must still receive the 4.
    Connection a = signal.Connect(gearbox, [](int) { throw std::runtime_error("handler broke"); });
    Connection b = signal.Connect(owner, [&](int v) { heard.push_back(v); });
    EXPECT_NO_THROW(signal.Emit(4));
    EXPECT_EQ(heard, (std::vector<int>{4}));
    EXPECT_TRUE(h.LogContains("HostileContentGearbox on 'Listener': handler broke"));
}

}  // namespace
