/*
 * Loads bundles built in memory and checks what the engine can reach through them. While a bundle
 * is loaded, its scenes can be opened by name and its entries also answer Resources::Load; once it
 * is unloaded or released, those names stop working. Unload(false) leaves loaded objects alive,
 * while Unload(true) also destroys the templates read from it. Each test first creates a Harness,
 * which supplies the frames, the scene loading and the log that the checks rely on.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/app/Harness.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/BundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/app/Harness.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"
#include <fstream>
#include <iterator>

using namespace dw;
using dwtest::Recorder;

namespace {

// One entry of each sort the tests ask for: a scene, a template with a child, and plain JSON. The
// bytes are built anew on each call, so a test may damage its copy.
std::vector<uint8_t> MakeBundle() {
    BundleWriter w;
    w.addText("level", "scene", R"({"objects": [{"name": "FromBundle", "components": [{"type": "Recorder", "label": "b"}]}]})");
    w.addText("车1", "template", R"({"$type": "template", "object": {"name": "车1", "children": [{"name": "Car"}]}})");
    w.addText("notes", "json", R"({"a": 1})");
    return w.finish();
}

TEST(AssetBundles, ScenesLoadByNameWhileTheBundleIsLoaded) {
    Harness h;
    std::string err;
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(), "level", &err);
    ASSERT_NE(bundle, nullptr) << err;
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"level"});
    // The scene is asked for by its entry name alone, with no mention of the bundle.
    ASSERT_TRUE(h.LoadScene("level"));
    EXPECT_NE(GameObject::Find("FromBundle"), nullptr);
    bundle->Unload(false);
    EXPECT_NE(GameObject::Find("FromBundle"), nullptr) << "objects already loaded stay";
    EXPECT_FALSE(SceneManager::SceneExists("level"));
}

TEST(AssetBundles, TemplatesAreReadByNameAndSurviveAnUnloadWithoutTheFlag) {
    Harness h;
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(), "parts", nullptr);
    ASSERT_NE(bundle, nullptr);
    auto t = bundle->LoadAsset<Template>("车1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->root()->name, "车1");
    // Compares pointers, not contents: the second request must return the same object, so everyone
    // who loads this template shares it.
    EXPECT_EQ(bundle->LoadAsset<Template>("车1"), t) << "read once";
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    EXPECT_NE(bundle->LoadAsset<TextAsset>("notes"), nullptr);
    bundle->Unload(false);
    ASSERT_NE(t->root(), nullptr);
    // Copying after the unload shows that the template still has its whole tree, including the
    // child "Car", and no longer needs the bundle's bytes.
    GameObject* copy = Instantiate(t->root());
    EXPECT_NE(copy->transform()->Find("Car"), nullptr);
}

TEST(AssetBundles, UnloadWithTheFlagDestroysTheLoadedTemplates) {
    Harness h;
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(), "parts", nullptr);
    auto t = bundle->LoadAsset<Template>("车1");
    bundle->Unload(true);
    // The caller's pointer to the Template stays valid, but the object tree behind it is gone.
    // Code that keeps templates past Unload(true) has to check root() for null.
    EXPECT_EQ(t->root(), nullptr);
    EXPECT_EQ(bundle->LoadAsset("车1"), nullptr);
    EXPECT_TRUE(h.LogContains("unloaded"));
}

TEST(AssetBundles, AsyncReadsCompleteOnTheNextFrame) {
    Harness h;
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(), "parts", nullptr);
    auto req = bundle->LoadAssetAsync("车1");
    // The request must not be complete on return, even though the bytes are already in memory. One
    // Step finishes it, so callers see the same order of events however fast the read is.
    EXPECT_FALSE(req->isDone());
    h.Step();
    EXPECT_TRUE(req->isDone());
    EXPECT_NE(std::dynamic_pointer_cast<Template>(req->asset), nullptr);
}

TEST(AssetBundles, CorruptBytesAreRefusedWithAnError) {
    Harness h;
    auto bytes = MakeBundle();
    // Flips a single bit in the middle without renewing the checksum. The error must contain the
    // name passed to LoadFromMemory, since bytes in memory have no file path to report.
    bytes[bytes.size() / 2] ^= 0x40;
    std::string err;
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, "broken", &err), nullptr);
    EXPECT_NE(err.find("broken"), std::string::npos);
    EXPECT_EQ(AssetBundle::LoadFromMemory({}, "empty", &err), nullptr);
}

// A file that cannot be opened gives an empty vector and no error, so the caller has to check for
// that.
std::vector<uint8_t> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetBundles, EntriesNamedLikeResourcePathsStandInForTheStoreWhileLoaded) {
    Harness h;
    // The outer template places another one by its resource path, and that path exists only as an
    // entry of this bundle.
    BundleWriter w;
    w.addText("outer", "template", R"({"$type": "template", "object": {"name": "outer", "children": [
        {"template": "Prefabs/bundle_only/Placed", "name": "Inside"}]}})");
    w.addText("Prefabs/bundle_only/Placed", "template",
              R"({"$type": "template", "object": {"name": "Placed", "children": [{"name": "Deep"}]}})");
    auto bundle = AssetBundle::LoadFromMemory(w.finish(), "outer", nullptr);
    ASSERT_NE(bundle, nullptr);
    // A template placed by a bundled template comes from the same bundle.
    auto outer = bundle->LoadAsset<Template>("outer");
    ASSERT_NE(outer, nullptr);
    // The placed template is renamed "Inside" where it is used, and its own child "Deep" comes
    // along, hence the path Inside/Deep.
    ASSERT_NE(outer->root()->transform()->Find("Inside/Deep"), nullptr);
    EXPECT_NE(Resources::Load<Template>("Prefabs/bundle_only/Placed"), nullptr);
    bundle->Unload(false);
    EXPECT_EQ(Resources::Load<Template>("Prefabs/bundle_only/Placed"), nullptr) << "gone with its bundle: the store has no such file";
    EXPECT_NE(outer->root()->transform()->Find("Inside/Deep"), nullptr) << "what was built stays";
}

TEST(AssetBundles, APictureComesWithItsPivot) {
    Harness h;
    const auto png = ReadBytes(Paths::GeneratedPath() + "/Resources/Textures/workshop/wheels/轮1.png");
    ASSERT_FALSE(png.empty()) << "the build makes the wheel pictures";
    BundleWriter w;
    // The same picture is packed twice, once with a .sprite.json entry beside it and once without.
    // Any difference in pivot must therefore come from that entry, and the plain one falls back to
    // 0.5.
    w.add("Textures/bundle_only/wheel", "texture", png, nullptr);
    w.addText("Textures/bundle_only/wheel.sprite.json", "json", R"({"pivot": [0.25, 0.75]})");
    w.add("Textures/bundle_only/plain", "texture", png, nullptr);
    auto bundle = AssetBundle::LoadFromMemory(w.finish(), "Pics", nullptr);
    ASSERT_NE(bundle, nullptr);
    auto wheel = Resources::Load<Texture>("Textures/bundle_only/wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->width(), 110);
    // The texture takes the last part of its path as its name.
    EXPECT_EQ(wheel->name, "wheel");
    EXPECT_FLOAT_EQ(wheel->pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(wheel->pivot.y, 0.75f);
    auto plain = Resources::Load<Texture>("Textures/bundle_only/plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->pivot.x, 0.5f) << "no sidecar: the centre";
    // Releases the bundle without calling Unload, which must withdraw its entries just the same.
    bundle.reset();
    EXPECT_EQ(Resources::Load<Texture>("Textures/bundle_only/wheel"), nullptr) << "a bundle let go of offers nothing";
    EXPECT_NE(wheel->surface(), nullptr) << "a picture already taken stays whole";
}

TEST(AssetBundles, ABundleNamesTheBundlesItNeeds) {
    Harness h;
    BundleWriter good;
    good.addText("a", "json", "{}");
    // The list mixes good and bad items: the empty text and the number 3 are dropped, and "Parts"
    // and "More" keep their order.
    good.addText(AssetBundle::kDependenciesEntry, "json", R"(["Parts", "", 3, "More"])");
    auto withDeps = AssetBundle::LoadFromMemory(good.finish(), "a", nullptr);
    EXPECT_EQ(withDeps->Dependencies(), (std::vector<std::string>{"Parts", "More"}));
    BundleWriter none;
    none.addText("b", "json", "{}");
    EXPECT_TRUE(AssetBundle::LoadFromMemory(none.finish(), "b", nullptr)->Dependencies().empty());
    BundleWriter bad;
    // An object in place of a list yields no dependencies and a log line. A bundle with no such
    // entry, as just above, also yields none.
    bad.addText(AssetBundle::kDependenciesEntry, "json", R"({"Parts": 1})");
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bad.finish(), "c", nullptr)->Dependencies().empty());
    EXPECT_TRUE(h.LogContains("is not a list of bundle names"));
}

}  // namespace
