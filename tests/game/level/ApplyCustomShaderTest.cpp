// Materials and their shaders, drawn for real offscreen, and ApplyCustomShader
// binding a renderer's materials to the shaders they name.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../engine/render/RenderTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/app/Harness.h"
#include "engine/core/Paths.h"
#include "engine/render/Material.h"
#include "game/GameWiring.h"
#include "game/level/ApplyCustomShader.h"

using namespace dw;
using namespace dwtest;

namespace {

// Draws a grey square over a red one and reads the centre pixel to tell how a material was drawn,
// first for shaders named directly and then for those ApplyCustomShader binds. The drawing tests
// change the upper square's materials through `over`, and Middle then runs a frame and samples it,
// so a change has to come before that call. Where a pixel cannot tell two outcomes apart, the
// tests look at the shader pointer, the kept name or the log.
constexpr Color32 kGrey{128, 128, 128, 255};

class Shaders : public ::testing::Test {
protected:
    Shaders() {
        Paths::SetContentPath(DIGWORKS_CONTENT_DIR);
        Resources::SetSearchRoots({std::string(DIGWORKS_CONTENT_DIR) + "/Resources", Paths::GeneratedPath() + "/Resources"});
        EngineOptions o;
        o.width = 320;
        o.height = 180;
        o.modules = {&GameWiring()};
        h = std::make_unique<Harness>(o);
        MainCamera();
        // Red below, a grey square over it: how they meet is the shader's business.
        SpriteObject("below", SolidSprite(kRed), {0, 0, 0})->sortingOrder = 0;
        over = SpriteObject("over", SolidSprite(kGrey), {0, 0, 0});
        over->sortingOrder = 1;
    }
    // The harness goes first, while the content path and search roots it was started with still
    // hold; clearing those global settings afterwards keeps them from reaching the next test.
    ~Shaders() override {
        h.reset();
        Paths::SetContentPath("");
        Resources::SetSearchRoots({});
    }
    static std::shared_ptr<Material> MaterialNamed(const std::string& shader) {
        return Material::FromJson(nlohmann::json{{"$type", "material"}, {"shader", shader}}, "test material");
    }
    // Steps a frame before reading, so each call shows the materials as they are now; (160, 90) is
    // the centre of the 320 by 180 screen.
    Color32 Middle() {
        h->Step();
        auto shot = RenderScreen();
        return PixelAt(shot.get(), 160, 90);
    }
    std::unique_ptr<Harness> h;
    SpriteRenderer* over = nullptr;
};

TEST_F(Shaders, EachShaderDrawsItsOwnWay) {
    struct Case {
        const char* shader;
        Color32 expected;
    };
    // Additive over red gives 255 + 128, held at 255, and 0 + 128 = 128 in green and blue;
    // multiply gives 255 * 128 / 255 = 128 and 0.
    for (const Case c : {Case{"Sprites/Default", kGrey}, Case{"Particles/Additive", {255, 128, 128, 255}},
                         Case{"Sprites/Additive", {255, 128, 128, 255}}, Case{"Sprites/Multiply", {128, 0, 0, 255}},
                         Case{"Unlit/Opaque", kGrey}}) {
        over->sharedMaterials = {MaterialNamed(c.shader)};
        // A material without a shader draws as the default, so the cases that expect grey would
        // pass on a missing shader without this stop.
        ASSERT_NE(over->sharedMaterials[0]->shader, nullptr) << c.shader;
        EXPECT_PRED2(Near, Middle(), c.expected) << c.shader;
    }
    over->sharedMaterials.clear();
    EXPECT_PRED2(Near, Middle(), kGrey) << "no material: the default";
}

TEST_F(Shaders, AMaterialFileNamesItsShader) {
    auto m = Resources::Load<Material>("Materials/SparkleAdditive");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->shader, nullptr);
    EXPECT_EQ(m->shader->name(), "Particles/Additive");
}

TEST_F(Shaders, AnUnknownShaderNameIsReportedAndDrawsAsTheDefault) {
    over->sharedMaterials = {MaterialNamed("Custom/Glow")};
    EXPECT_TRUE(h->LogContains("test material: no shader named \"Custom/Glow\""));
    EXPECT_EQ(over->sharedMaterials[0]->shader, nullptr);
    // The name outlives the failed lookup, which is what lets ApplyCustomShader name the missing
    // shader in its own message.
    EXPECT_EQ(over->sharedMaterials[0]->shaderName(), "Custom/Glow");
    EXPECT_PRED2(Near, Middle(), kGrey);
}

TEST_F(Shaders, ApplyCustomShaderBindsEachMaterialToTheShaderItNames) {
    auto glow = MaterialNamed("Particles/Additive");
    auto shade = MaterialNamed("Sprites/Multiply");
    over->sharedMaterials = {glow, shade};
    // Since they were loaded their shaders were lost or swapped; their names say which they should be.
    glow->shader = nullptr;
    shade->shader = Shader::Find("Unlit/Opaque");
    ASSERT_PRED2(Near, Middle(), kGrey);
    over->gameObject()->SetActive(false);
    auto* apply = over->gameObject()->AddComponent<ApplyCustomShader>();
    over->gameObject()->SetActive(true);
    EXPECT_PRED2(Near, Middle(), (Color32{255, 128, 128, 255})) << "drawn additive again";
    // A material with no shader is recorded by the name it was loaded with, one that has a shader
    // by that shader's name, so the second entry is not "Sprites/Multiply".
    EXPECT_EQ(apply->shaderNames, (std::vector<std::string>{"Particles/Additive", "Unlit/Opaque"}));
    EXPECT_EQ(glow->shader, Shader::Find("Particles/Additive"));
    EXPECT_EQ(shade->shader, Shader::Find("Unlit/Opaque")) << "a swapped shader's own name is what it records";
}

TEST_F(Shaders, ApplyCustomShaderReportsANameTheEngineDoesNotHave) {
    over->sharedMaterials = {MaterialNamed("Custom/Glow")};
    over->gameObject()->AddComponent<ApplyCustomShader>();
    h->Step();
    EXPECT_TRUE(h->LogContains("ApplyCustomShader on \"over\": no shader named \"Custom/Glow\""));
}

}  // namespace
