// The parents' screens on every shape of screen the game supports, 4:3 to
// 21:9: every touch area is at least 64 virtual pixels across (64 px at
// 1280x720) and lies wholly on the screen, so nothing is out of reach.
#include "ParentsFixture.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Collider2D.h"
#include "game/core/MgrPrefab.h"
#include "game/menus/CenterRate.h"
#include "game/menus/OpenInfoView.h"
#include "game/menus/PrivacyView.h"

using namespace dw;

namespace {

struct Size {
    int width, height;
};

class ParentsLayout : public dwtest::ParentsFixture, public ::testing::WithParamInterface<Size> {
protected:
    // The screen size goes through the constructor because the base fixture starts the engine
    // there. By SetUp it would be too late.
    ParentsLayout() : ParentsFixture(GetParam().width, GetParam().height) {}

    // Every active collider below `view`, except the full-screen shades behind dialogs.
    void CheckTouchAreas(GameObject* view, const std::string& what) {
        ASSERT_NE(view, nullptr) << what;
        // Collider bounds are world positions around kWorldOrigin, not around zero, so the screen
        // edges are that centre plus or minus half the active size.
        const Vector2 half = UIRoot::Instance()->activeSize() * 0.5f;
        const Vector2 centre{UIRoot::kWorldOrigin.x, UIRoot::kWorldOrigin.y};
        int checked = 0;
        for (Collider2D* c : view->GetComponentsInChildren<Collider2D>()) {
            const Bounds2D b = c->bounds();
            // Shades are told apart by width alone. They reach past the screen edges and would
            // fail the checks below, but a button 2000 or more wide would be skipped too.
            if (b.size.x >= 2000) continue;
            ++checked;
            const std::string name = what + ": " + c->gameObject()->name;
            EXPECT_GE(std::min(b.size.x, b.size.y), 64) << name;
            EXPECT_GE(b.min().x, centre.x - half.x) << name;
            EXPECT_LE(b.max().x, centre.x + half.x) << name;
            EXPECT_GE(b.min().y, centre.y - half.y) << name;
            EXPECT_LE(b.max().y, centre.y + half.y) << name;
        }
        // Without this count a view with no colliders, or only a shade, would pass unchecked.
        EXPECT_GT(checked, 0) << what;
    }
};

TEST_P(ParentsLayout, HomePageButtons) {
    GameObject* links = AddToRoot("Prefabs/menus/CornerLinks");
    h->Step(2);
    CheckTouchAreas(links, "corner links");
    // Wider than 2:1 the row moves in from the corner; otherwise it stays where it was put.
    const bool wide = GetParam().width > 2 * GetParam().height;
    struct Case {
        const char* path;
        float authoredX, wideX;
    };
    // Of the sizes below, 2400x1080 (2400 > 2160) and 2560x1080 count as wide and expect x moved
    // by -25, for example -300 to -325. 1024x768 and 1280x720 keep the authored x.
    for (const Case& c : {Case{"Rate/OK", -300, -325}, Case{"Privacy/OK", -200, -225}, Case{"Contact/OK", -100, -125}}) {
        const Vector3 p = links->transform()->Find(c.path)->localPosition();
        EXPECT_EQ(p, Vector3(wide ? c.wideX : c.authoredX, -49, 0)) << c.path;
    }
}

TEST_P(ParentsLayout, Gate) {
    // The gate is only measured, never solved, so the callback can be empty.
    GameObject* gate = App::Prefab()->ShowKidLock([] {});
    h->Step();
    CheckTouchAreas(gate, "gate");
}

TEST_P(ParentsLayout, Notes) {
    for (const char* name : {"privacy_english", "privacy_chinese", "contactus_en", "contactus_cn"}) {
        GameObject* note = OpenInfoView(name);
        h->Step();
        CheckTouchAreas(note, name);
        // Removed at once, so that the notes do not pile up on each other over the loop.
        DestroyImmediate(note);
    }
}

TEST_P(ParentsLayout, RatingPromptAndConsent) {
    SetFlavour(ExportType::AmazonFree);
    // The flavour and the counter are set before the prompt is created, because it has to find
    // them when it starts.
    Prefs::SetInt(CenterRate::kCounterKey, 3);
    GameObject* prompt = AddToRoot("Prefabs/menus/RatePrompt");
    h->Step();
    // Asserted first, since the areas of a hidden dialog would not be measured.
    ASSERT_TRUE(prompt->GetComponent<CenterRate>()->_All->activeSelf());
    CheckTouchAreas(prompt, "rating prompt");
    DestroyImmediate(prompt);

    SetFlavour(ExportType::HuaWeiFree);
    SetLanguage(LanguageType::Chinese);
    GameObject* consent = AddToRoot("Prefabs/menus/PrivacyConsent");
    // The consent dialog comes up after three seconds, so 3.1 is just enough to have it on screen.
    h->StepSeconds(3.1f);
    ASSERT_TRUE(consent->GetComponent<PrivacyView>()->_View->activeSelf());
    CheckTouchAreas(consent, "consent");
}

// Each size becomes the test's name suffix, such as 1280x720. The names must be unique and may
// hold only letters, digits and underscores, hence the x.
INSTANTIATE_TEST_SUITE_P(Screens, ParentsLayout,
                         ::testing::Values(Size{1024, 768}, Size{1280, 720}, Size{2400, 1080}, Size{2560, 1080}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
