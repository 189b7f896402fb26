// The promotion on the real home page with the game's own settings and
// catalogue: a free build's first run fills the caches, the corner button and
// the top panel come in, the view opens, its carousel slides, and a pressed
// icon opens the app's store page.
#include "PromotionFixture.h"

#include "engine/core/Scene.h"
#include "engine/net/Links.h"
#include "engine/ui/TweenPosition.h"
#include "game/promotion/AdButton.h"
#include "game/promotion/AdItem.h"
#include "game/promotion/AdView.h"
#include "game/promotion/AiAdIcon.h"
#include "game/promotion/AiAdPanel.h"
#include "game/menus/NumLockView.h"
#include "game/promotion/PosterMove.h"

using namespace dw;
using namespace dwtest;

namespace {

class HomePage : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::SetOverrides({{"export-type", "GoogleFree"}, {"export-model", "Debug"}});
        Paths::SetContentPath("");
        GameSettings::Reload();
        Resources::SetSearchRoots({std::string(DIGWORKS_CONTENT_DIR) + "/Resources", Paths::GeneratedPath() + "/Resources"});
        {
            dw::EngineOptions options;
            options.modules = {&dw::GameWiring()};
            h = std::make_unique<Harness>(options);
        }
        // The record of opened links is global. It is emptied here because the test later expects
        // exactly one entry.
        Links::ClearOpened();
    }
    void TearDown() override {
        // The harness goes first, while the roots and overrides it was built with are still in
        // place.
        h.reset();
        Resources::SetSearchRoots({});
        GameSettings::SetOverrides({});
    }
    void StepSeconds(float seconds) {
        // Counts in frames of 1/60 second, rounded to the nearest: 1.5 seconds are 90 steps and
        // 0.7 seconds are 42. The wait inside the loop gives pending downloads time without adding
        // frames.
        for (int i = 0, frames = int(seconds * 60 + 0.5f); i < frames; ++i) {
            h->Step();
            if (WebRequest::PendingCount() > 0) WebRequest::WaitForActivity(2);
        }
    }
    void Tap(GameObject* go) {
        Vector3 at = go->transform()->position();
        // A collider may sit off its object's origin. Its offset is in local units and is scaled
        // to world size before being added: an offset of 10 at scale 0.5 moves the point by 5.
        if (auto* collider = go->GetComponent<Collider2D>()) {
            const Vector3 scale = go->transform()->lossyScale();
            at += Vector3{collider->offset().x * scale.x, collider->offset().y * scale.y, 0};
        }
        // Press and release are put into separate frames, so the game sees the finger down for one
        // step before it goes up.
        Input::InjectFingerDown(0, UIRoot::Instance()->WorldToScreen(at));
        h->Step();
        Input::InjectFingerUp(0);
        h->Step();
    }
    std::unique_ptr<Harness> h;
};

TEST_F(HomePage, AFirstRunShowsThePromotionAndAPressedIconOpensItsPage) {
    ASSERT_TRUE(h->LoadScene("title"));
    StepSeconds(3);
    const std::string data = h->dataDir();
    EXPECT_TRUE(Files::Exists(data + "/AD/AdConfig.json"));
    EXPECT_TRUE(Files::Exists(data + "/AIAD/AdTopConfig.json"));
    // Three pictures for each of six apps: icon, poster and the English button. The Chinese button
    // is not fetched in this language.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data + "/AD/Texture"), {}), 18);

    AdButton* button = GameObject::FindObjectOfType<AdButton>();
    AiAdPanel* panel = GameObject::FindObjectOfType<AiAdPanel>();
    ASSERT_TRUE(button && panel);
    EXPECT_EQ(button->_Tween->transform()->localPosition(), Vector3(0, 0, 0)) << "the corner button came in";
    EXPECT_EQ(panel->_TweenPosition->transform()->localPosition(), Vector3(0, 0, 0)) << "the top panel came in";
    for (const auto& icon : panel->_Icons) EXPECT_FALSE(icon->_Empty) << "its icons arrived";

    Tap(button->_Button.get());
    AdView* view = GameObject::FindObjectOfType<AdView>();
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    PosterMove* carousel = view->posterMove();
    ASSERT_EQ(carousel->_PosterLists.size(), 5u);
    // Held by pointer, so the check after the wait follows this same poster wherever the carousel
    // has moved it. Nothing is touched during the five seconds, so any movement comes from the
    // carousel itself.
    GameObject* centre = carousel->_PosterLists[0].get();
    StepSeconds(5);
    EXPECT_EQ(centre->transform()->localPosition().x, 570) << "the carousel slid on by itself";

    // The shipped hub keeps the kid lock on: the page opens behind the parental gate.
    ASSERT_TRUE(App::Instance()->_UseKidLock);
    const auto icons = GameObject::FindObjectsOfType<AdItem>();
    ASSERT_EQ(icons.size(), 6u);
    Tap(icons[0]->gameObject());
    // The tap on the icon must open nothing yet; the link waits for the gate's answer.
    EXPECT_TRUE(Links::Opened().empty());
    NumLockView* gate = GameObject::FindObjectOfType<NumLockView>();
    ASSERT_TRUE(gate);
    // correctSlot is the index of the right answer among the gate's buttons, so the test need not
    // work out the question. The steps after it give the gate time to close and the page to open.
    Tap(gate->_Anses[gate->correctSlot].get());
    StepSeconds(0.7f);
    ASSERT_EQ(Links::Opened().size(), 1u);
    EXPECT_EQ(Links::Opened()[0], icons[0]->itemMessage.GoogleAdd);
    // Checks the start of the link as well, since two empty strings would have passed the
    // comparison above.
    EXPECT_EQ(Links::Opened()[0].rfind("https://apps.example.com/google/", 0), 0u);
}

}  // namespace
