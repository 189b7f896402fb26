#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/app/Harness.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/BundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

using namespace dw;
using dwtest::Recorder;

namespace {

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
    EXPECT_EQ(bundle->LoadAsset<Template>("车1"), t) << "read once";
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    EXPECT_NE(bundle->LoadAsset<TextAsset>("notes"), nullptr);
    bundle->Unload(false);
    ASSERT_NE(t->root(), nullptr);
    GameObject* copy = Instantiate(t->root());
    EXPECT_NE(copy->transform()->Find("Car"), nullptr);
}

TEST(AssetBundles, UnloadWithTheFlagDestroysTheLoadedTemplates) {
    Harness h;
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(), "parts", nullptr);
    auto t = bundle->LoadAsset<Template>("车1");
    bundle->Unload(true);
    EXPECT_EQ(t->root(), nullptr);
    EXPECT_EQ(bundle->LoadAsset("车1"), nullptr);
    EXPECT_TRUE(h.LogContains("unloaded"));
}

TEST(AssetBundles, AsyncReadsCompleteOnTheNextFrame) {
    Harness h;
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(), "parts", nullptr);
    auto req = bundle->LoadAssetAsync("车1");
    EXPECT_FALSE(req->isDone());
    h.Step();
    EXPECT_TRUE(req->isDone());
    EXPECT_NE(std::dynamic_pointer_cast<Template>(req->asset), nullptr);
}

TEST(AssetBundles, CorruptBytesAreRefusedWithAnError) {
    Harness h;
    auto bytes = MakeBundle();
    bytes[bytes.size() / 2] ^= 0x40;
    std::string err;
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, "broken", &err), nullptr);
    EXPECT_NE(err.find("broken"), std::string::npos);
    EXPECT_EQ(AssetBundle::LoadFromMemory({}, "empty", &err), nullptr);
}

}  // namespace
