// Bundles that need other bundles: a template whose pictures live in a picture
// bundle gets that bundle loaded first, and two readers of one template bundle
// both get their asset even when the first lets the bundle go while the second
// still waits for the pictures.
#include <fstream>
#include <iterator>

#include "GameFixture.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/BundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/App.h"
#include "game/core/MgrBundle.h"

using namespace dw;

namespace {

class BundleDependencies : public dwtest::GameFixture {
protected:
    BundleDependencies() : GameFixture({{"export-model", "Debug"}, {"asset-type", "Bundle"}}) {}
    void SetUp() override { Paths::SetStreamingAssetsPath(h->dataDir()); }
    void TearDown() override { Paths::SetStreamingAssetsPath(""); }

    void WriteBundle(const std::string& name, BundleWriter& w) {
        std::ofstream out(h->dataDir() + "/" + name + ".bundle", std::ios::binary);
        const auto bytes = w.finish();
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A template bundle "part" whose sprite is a picture of the bundle "pics".
    void WritePartBundle() {
        BundleWriter w;
        w.addText("part", "template", R"({"$type": "template", "object": {"name": "part", "components": [
            {"type": "SpriteRenderer", "sprite": "Textures/only_in_pics/dot"}]}})");
        w.addText(AssetBundle::kDependenciesEntry, "json", R"(["pics"])");
        WriteBundle("part", w);
    }
    void WritePictureBundle() {
        std::ifstream in(Paths::GeneratedPath() + "/Resources/Textures/workshop/wheels/轮2.png", std::ios::binary);
        std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(png.empty());
        BundleWriter w;
        w.add("Textures/only_in_pics/dot", "texture", png);
        w.addText("Textures/only_in_pics/dot.sprite.json", "json", R"({"pivot": [0.1, 0.9]})");
        WriteBundle("pics", w);
    }
    bool StepUntil(const std::function<bool()>& done) {
        return h->StepUntil([&] {
            WebRequest::WaitForActivity(20);
            return done();
        }, 200);
    }
};

TEST_F(BundleDependencies, ThePictureBundleIsLoadedBeforeTheTemplateIsRead) {
    WritePartBundle();
    WritePictureBundle();
    std::shared_ptr<Template> got;
    auto* bundles = App::Bundle();
    bundles->StartRoutine(bundles->LoadAsset<Template>("part", "part", [&](std::shared_ptr<Template> t) { got = t; }, true));
    ASSERT_TRUE(StepUntil([&] { return got != nullptr; }));
    EXPECT_TRUE(App::Bundle()->IsLoaded("pics"));
    EXPECT_FALSE(App::Bundle()->IsLoaded("part")) << "unloaded after the asset was taken";
    auto* r = got->root()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite());
    EXPECT_EQ(r->sprite()->name, "dot");
    EXPECT_FLOAT_EQ(r->sprite()->pivot().x, 0.1f) << "the pivot came with the picture";
}

TEST_F(BundleDependencies, TwoReadersOfOneTemplateBothGetItWhileThePicturesAreMissing) {
    WritePartBundle();  // no "pics": its fetch fails, the template is read anyway
    std::shared_ptr<Template> first, second;
    auto* bundles = App::Bundle();
    bundles->StartRoutine(bundles->LoadAsset<Template>("part", "part", [&](std::shared_ptr<Template> t) {
        first = t;
        // The next reader starts from inside the first one's callback, as a chain of part pictures does.
        bundles->StartRoutine(bundles->LoadAsset<Template>("part", "part", [&](std::shared_ptr<Template> t2) { second = t2; }, true));
    }, true));
    ASSERT_TRUE(StepUntil([&] { return first && second; })) << "the second reader was left without its asset";
    EXPECT_TRUE(h->LogContains("pics.bundle"));
    EXPECT_FALSE(App::Bundle()->IsLoaded("part"));
}

}  // namespace
