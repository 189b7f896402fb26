// The real scenes at the screen shapes players have, from 4:3 to wider than
// 21:9: each scene's background covers the whole view, and the logo shows the
// same wordmark as the home page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/GameSettings.h"
#include "engine/app/Harness.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameWiring.h"

using namespace dw;

namespace {

// Runs the game on its real content for one screen size and language. Overrides, content path and
// search roots are static and have to be in place before the harness is created, because it starts
// the game from them.
struct RealContent {
    explicit RealContent(int width, int height, const std::string& lang = "en") {
        // Release: the device's language decides, as for players.
        GameSettings::SetOverrides({{"export-model", "Release"}});
        Paths::SetContentPath(DIGWORKS_CONTENT_DIR);
        Resources::SetSearchRoots({std::string(DIGWORKS_CONTENT_DIR) + "/Resources", Paths::GeneratedPath() + "/Resources"});
        EngineOptions o;
        o.width = width;
        o.height = height;
        o.lang = lang;
        o.modules = {&GameWiring()};
        h = std::make_unique<Harness>(o);
    }
    // The harness goes first, while the content paths are still set. Left to the member's own
    // destruction it would shut down after the body, with the paths already cleared.
    ~RealContent() {
        Platform::SetSystemLanguageCode("");
        h.reset();
        Paths::SetContentPath("");
        Resources::SetSearchRoots({});
        GameSettings::SetOverrides({});
    }
    std::unique_ptr<Harness> h;
};

struct Screen {
    int width, height;
};
// Width to height runs from 1.33 over 1.78, 2.22 and 2.37 to 2.56.
const Screen kScreens[] = {{1024, 768}, {1280, 720}, {2400, 1080}, {2560, 1080}, {1280, 500}};

struct Backdrop {
    std::string scene;
    // Names for GameObject::Find; one with a slash is a path through the parent.
    std::vector<std::string> pictures;  // what together must cover the view
};
const Backdrop kBackdrops[] = {
    {"splash", {"Background"}},   {"logo", {"Background"}},       {"Loading", {"Background"}},
    {"assembly", {"Wall"}},       {"title", {"Main Camera/Sky"}}, {"selectlevels", {"Sky"}},
};

TEST(Screens, EveryBackgroundCoversTheViewFrom4By3ToBeyond21By9) {
    for (const Screen& s : kScreens) {
        for (const Backdrop& b : kBackdrops) {
            SCOPED_TRACE(b.scene + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
            // The size is fixed when the harness is created, so each pair of screen and scene gets
            // a fresh one.
            RealContent content(s.width, s.height);
            ASSERT_TRUE(content.h->LoadScene(b.scene));
            content.h->Step();
            Camera* cam = Camera::main();
            ASSERT_NE(cam, nullptr);
            const Vector3 c = cam->transform()->position();
            // The orthographic size is half the height of the view, and the width follows from the
            // screen shape. At 1280x500 a size of 5 would give a half width of 5 * 1280 / 500 =
            // 12.8.
            const float halfH = cam->orthographicSize, halfW = halfH * float(s.width) / float(s.height);
            // Starts as an inside-out box, so the first picture sets all four edges and later ones
            // can only widen it.
            float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
            for (const std::string& name : b.pictures) {
                GameObject* go = GameObject::Find(name);
                ASSERT_NE(go, nullptr) << name;
                auto* r = go->GetComponent<SpriteRenderer>();
                ASSERT_TRUE(r && r->sprite()) << name << " draws a picture";
                const Bounds bounds = r->bounds();
                left = std::min(left, bounds.min.x);
                right = std::max(right, bounds.max.x);
                bottom = std::min(bottom, bounds.min.y);
                top = std::max(top, bounds.max.y);
            }
            // The edges are measured from the camera's position, as the view need not be centred
            // on the origin. Touching the edge exactly is enough.
            EXPECT_LE(left, c.x - halfW);
            EXPECT_GE(right, c.x + halfW);
            EXPECT_LE(bottom, c.y - halfH);
            EXPECT_GE(top, c.y + halfH);
        }
    }
}

// The game has one wordmark: the logo animation ends on the home page's title picture.
TEST(Screens, TheLogoShowsTheHomePagesTitleInThePlayersLanguage) {
    const std::pair<std::string, std::string> cases[] = {{"en", "Main Camera/EnglishTitle"}, {"zh-CN", "Main Camera/ChinaTitle"}};
    for (const auto& [lang, titlePath] : cases) {
        SCOPED_TRACE(lang);
        // Only the sprite names outlive the two blocks below. The sprites belong to a game that is
        // shut down at the end of its block, and the first has to be gone before the second sets
        // the same static paths.
        std::string titleSprite, logoSprite;
        {
            RealContent content(1280, 720, lang);
            ASSERT_TRUE(content.h->LoadScene("title"));
            content.h->Step();
            GameObject* title = GameObject::Find(titlePath);
            ASSERT_NE(title, nullptr) << "the title shown for " << lang;
            titleSprite = title->GetComponent<SpriteRenderer>()->sprite()->name;
        }
        {
            RealContent content(1280, 720, lang);
            ASSERT_TRUE(content.h->LoadScene("logo"));
            content.h->StepSeconds(4);  // the wordmark has popped in
            const std::vector<SpriteRenderer*> shown = GameObject::Find("LogoAnimation/Wordmark")->GetComponentsInChildren<SpriteRenderer>();
            // Has to hold before shown[0] is read, and it also rules out two languages showing at
            // once.
            ASSERT_EQ(shown.size(), 1u) << "one picture shown";
            logoSprite = shown[0]->sprite()->name;
        }
        EXPECT_EQ(logoSprite, titleSprite);
    }
}

}  // namespace
