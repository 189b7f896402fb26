// The promotion button, view and panel laid out on screens from 4:3 to 21:9:
// the view's scroll window runs from below its title bar to the bottom of the
// screen, everything that can be pressed is on screen, and on the 1280x720
// reference screen every touch area is at least 64 pixels across.
#include "PromotionFixture.h"

#include "engine/ui/UIPanel.h"
#include "game/menus/Detection.h"
#include "game/promotion/AdButton.h"
#include "game/promotion/AdItem.h"
#include "game/promotion/AdPoster.h"
#include "game/promotion/AdView.h"
#include "game/promotion/AiAdPanel.h"
#include "game/promotion/AiAdIcon.h"
#include "game/promotion/PosterMove.h"

using namespace dw;
using namespace dwtest;

namespace {

struct Size {
    int width, height;
};

class Layout : public PromotionFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        realPictures = true;
        WriteSettings(json::object());
        EngineOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        Start(options);
        MakeScreen();
    }
    // The collider's rectangle on screen (pixels, origin bottom-left): x, y bottom-left.
    Rect OnScreen(GameObject* go) const {
        auto* box = go->GetComponent<BoxCollider2D>();
        EXPECT_TRUE(box) << go->name;
        const Vector3 scale = go->transform()->lossyScale();
        const Vector3 centre = go->transform()->position() + Vector3{box->offset().x * scale.x, box->offset().y * scale.y, 0};
        const Vector3 half{box->size().x * scale.x / 2, box->size().y * scale.y / 2, 0};
        const Vector2 lo = root->WorldToScreen(centre - half), hi = root->WorldToScreen(centre + half);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    void ExpectPressable(GameObject* go, bool mustBeOnScreen = true) {
        SCOPED_TRACE(go->name);
        const Rect r = OnScreen(go);
        if (GetParam().width == 1280 && GetParam().height == 720) {
            EXPECT_GE(r.width, 64);
            EXPECT_GE(r.height, 64);
        }
        if (!mustBeOnScreen) return;
        EXPECT_GE(r.x, -0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.x + r.width, GetParam().width + 0.5f);
        EXPECT_LE(r.y + r.height, GetParam().height + 0.5f);
    }
};

TEST_P(Layout, TheButtonThePanelAndTheViewFitTheScreen) {
    json items = json::array();
    for (int id : {11, 12, 13, 14, 15, 16, 17}) items.push_back(Item(id, 1, std::to_string(id)));
    ServeAd({{"Type", 0}, {"PosterNum", 5}, {"PosterList", {11, 12, 13, 14, 15}}, {"GoogleList", {11, 12, 13, 14, 15, 16, 17}},
             {"ADItemMessages", items}});
    json own = Unit(7, 1, "self");
    own["GoogleFixedAdList"] = {5, 9, 12};
    json units = json::array({Unit(5, 1, "5"), Unit(9, 1, "9"), Unit(12, 1, "12"), own});
    ServeTop({{"Type", 1}, {"MaxNum", 3}, {"ADUnitMessages", units}});

    AiAdPanel* panel = Place("Ad/AiAdPanel")->GetComponent<AiAdPanel>();
    AdButton* button = Place("Ad/AdButton")->GetComponent<AdButton>();
    StepSeconds(1.5f);
    for (const auto& icon : panel->_Icons) ExpectPressable(icon->gameObject());
    ExpectPressable(button->_Button.get());
    // The panel and the button do not overlap.
    const Rect p = OnScreen(panel->_Icons[2]->gameObject()), b = OnScreen(button->_Button.get());
    EXPECT_LT(p.x + p.width, b.x);

    Tap(button->_Button.get());
    AdView* view = GameObject::FindObjectOfType<AdView>();
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    ExpectPressable(view->_Close.get());
    for (AdPoster* poster : GameObject::FindObjectsOfType<AdPoster>()) ExpectPressable(poster->gameObject(), false);
    for (AdItem* icon : GameObject::FindObjectsOfType<AdItem>()) ExpectPressable(icon->gameObject(), false);

    // The scroll window: from below the 60-unit title bar to the screen's bottom edge.
    const float h = float(GetParam().height) * 1024 / float(GetParam().width);
    UIPanel* window = view->scrollPanel();
    EXPECT_EQ(window->baseClipRegion, (Rect{0, -h * 0.5f - 30, 2000, h - 60}));
    const auto corners = window->worldCorners();
    const Vector2 bottomLeft = root->WorldToScreen(corners[0]), topLeft = root->WorldToScreen(corners[1]);
    EXPECT_NEAR(bottomLeft.y, 0, 1);
    const float designToScreen = float(GetParam().width) / 1024;
    EXPECT_NEAR(topLeft.y, GetParam().height - 60 * designToScreen, 1);
    // The centre poster sits in the middle, just below the title bar.
    AdPoster* centre = view->posterMove()->_PosterLists[0]->GetComponent<AdPoster>();
    const Rect c = OnScreen(centre->gameObject());
    EXPECT_NEAR(c.x + c.width / 2, GetParam().width / 2.0f, 1);
    EXPECT_LE(c.y + c.height, topLeft.y + 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(Size{960, 720}, Size{1024, 768}, Size{1280, 720}, Size{1440, 720}, Size{1680, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
