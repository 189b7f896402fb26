/*
 * Checks that a component name belongs to the type that registered it first, for test types and
 * engine types alike, and that restarting the engine does not register names again. The registry
 * is static while the harness belongs to each test, so the tests clear the log before the step
 * they examine and then count the lines it wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace dw;

namespace {

// The two probes have different fields, so content that sets `note` can only load if the first
// schema is the one in use.
struct FirstProbe : Component {
    std::string note;
    template <class S> static void Reflect(S& s) { DW_FIELDS(s, note); }
};
struct SecondProbe : Component {
    float weight = 0;
    template <class S> static void Reflect(S& s) { DW_FIELDS(s, weight); }
};

class Registry : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(Registry, ASecondRegistrationOfANameIsRefusedWithOneLineAndTheFirstStays) {
    const ComponentSchema& first = ComponentRegistry::Register<FirstProbe>("RegistryProbe");
    h.ClearLog();
    const ComponentSchema& second = ComponentRegistry::Register<SecondProbe>("RegistryProbe");
    // Comparing addresses shows that the refused call hands back the existing schema itself, not
    // an equal copy.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(h.CountLog("'RegistryProbe' is registered twice"), 1);
    EXPECT_EQ(h.log().size(), 1u);

    // The first schema is still whole: content can use its fields, and the kind made is the first.
    LoadContext ctx;
    ctx.file = "probe.json";
    auto roots = ContentLoader::BuildObjects(
        nlohmann::json::parse(R"([{"name": "p", "components": [{"type": "RegistryProbe", "note": "kept"}]}])"), ctx);
    ASSERT_EQ(roots.size(), 1u);
    ContentLoader::Materialize(roots, SceneManager::GetActiveScene(), nullptr);
    auto* probe = roots[0]->GetComponent<FirstProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->note, "kept");
    EXPECT_EQ(ctx.errors, 0);
    // The refused type must not be findable by its type either, or half of the registration would
    // have gone through.
    EXPECT_EQ(ComponentRegistry::Find(typeid(SecondProbe)), nullptr);
}

TEST_F(Registry, AnEngineNameCannotBeTakenOver) {
    const ComponentSchema* transform = ComponentRegistry::Find("Transform");
    ASSERT_NE(transform, nullptr);
    h.ClearLog();
    EXPECT_EQ(&ComponentRegistry::Register<SecondProbe>("Transform"), transform);
    EXPECT_EQ(h.CountLog("'Transform' is registered twice"), 1);
    // Looked up again after the refused call, because the name must still lead to the engine's own
    // type.
    EXPECT_EQ(ComponentRegistry::Find("Transform")->type, std::type_index(typeid(Transform)));
}

TEST_F(Registry, ARestartedEngineRegistersNothingTwice) {
    h.ClearLog();
    h.Restart();
    EXPECT_EQ(h.CountLog("registered twice"), 0);
    EXPECT_NE(ComponentRegistry::Find("SpriteRenderer"), nullptr);
}

}  // namespace
