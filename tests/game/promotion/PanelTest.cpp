// The top promotion panel with the game's own template, fed by a test HTTP
// server: which apps it picks, when it slides in, the wiggle, and presses.
#include "PromotionFixture.h"

#include <set>

#include "engine/anim/Animator.h"
#include "engine/net/Links.h"
#include "engine/net/WebRequest.h"
#include "engine/core/Platform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UITexture.h"
#include "game/promotion/AiAdIcon.h"
#include "game/promotion/AiAdPanel.h"

using namespace dw;
using namespace dwtest;

namespace {

// Checks the panel from outside: a test builds units with this helper, usually adds the game's own
// unit (app 7) with its id lists, serves the document, places the template and steps frames. It
// then reads UnitList, the sliding part's position, the animator states or the opened links. A
// newly placed panel asks the server again, so the document and special picture answers have to be
// served before that. Icons and store pages are named after the id, so 5 gives top_5 and a page
// ending in /5, which ties a press back to its unit.
json Units(const std::vector<int>& ids) {
    json units = json::array();
    for (int id : ids) units.push_back(Unit(id, 1, std::to_string(id)));
    return units;
}

class Panel : public PromotionFixture {
protected:
    // The base SetUp comes before the kid lock is turned off because it starts the game that
    // App::Instance() belongs to. With the lock off a press opens its store page directly. The
    // record of opened links is static, so it is cleared to let tests compare the whole list.
    void SetUp() override {
        // PictureBytes reads this flag while a document is being served. Left false, an icon would
        // be the text "top_5.png v1" instead of a picture that can be decoded.
        realPictures = true;
        PromotionFixture::SetUp();
        App::Instance()->_UseKidLock = false;
        Links::ClearOpened();
        MakeScreen();
    }
    AiAdPanel* PlacePanel() {
        GameObject* go = Place("Ad/AiAdPanel");
        return go ? go->GetComponent<AiAdPanel>() : nullptr;
    }
    // Keeps order and duplicates, since the fixed-list test compares the ids in sequence.
    static std::vector<int> Ids(const AiAdPanel* panel) {
        std::vector<int> ids;
        for (const auto& u : panel->UnitList) ids.push_back(u.AppID);
        return ids;
    }
    // Where the sliding part of the panel is: (0, 0) once slid in.
    static Vector3 SlidTo(const AiAdPanel* panel) { return panel->_TweenPosition->transform()->localPosition(); }

    // The wiggle's schedule counts from when the pictures arrive, so this lets every request
    // sent so far finish before the next frame: on a busy machine the local server could
    // otherwise answer frames later and move the wiggle. Only for runs where every request
    // gets its answer.
    void StepSecondsSettled(float seconds) {
        // At 60 frames a second 1.2 s is 72 frames. Adding 0.5 before the cut to int keeps a
        // product just under a whole number from losing a frame.
        const int frames = int(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            SettleNetwork();
            h->Step();
        }
    }
    // Bounded at 2000 rounds, so a request that hangs cannot block the test. In that case it
    // returns with requests still pending and reports nothing.
    static void SettleNetwork() {
        for (int tries = 0; tries < 2000 && WebRequest::PendingCount() > 0; ++tries) {
            WebRequest::WaitForActivity(5);
            WebRequest::PumpAll();
        }
    }
};

TEST_F(Panel, WhichAppsItPicksAndWhetherItSlidesIn) {
    struct Case {
        const char* what;
        json document;
        std::vector<int> pool;  // the units may only come from these
        size_t units;
        bool slidesIn;
    };
    json own = Unit(7, 1, "self");
    own["GoogleSmartAdList"] = {5, 9, 12, 20};
    own["GoogleFixedAdList"] = {5, 9};
    json twins = Units({5, 9, 9});
    twins.push_back(own);
    // Two smart ids match MaxNum 2, but two units carry AppID 9, so the case expects three units:
    // 5, 9 and 9.
    json twinsOwn = own;
    twinsOwn["GoogleSmartAdList"] = {5, 9};
    json fourUnits = Units({5, 9, 12, 20});
    fourUnits.push_back(own);
    // Holds no unit for app 7: in general mode the id list stands in the document itself. Its list
    // 7, 5, 9, 12 loses 7 and leaves exactly MaxNum 3.
    json general = Units({5, 9, 12});
    // The cases expected to slide in are those that end with three units. With none or with four
    // the panel has to stay out, even where four equals MaxNum.
    const std::vector<Case> cases = {
        {"three of four smart ids", {{"Type", 0}, {"MaxNum", 3}, {"ADUnitMessages", fourUnits}}, {5, 9, 12, 20}, 3, true},
        {"a fixed list shorter than MaxNum", {{"Type", 1}, {"MaxNum", 3}, {"ADUnitMessages", fourUnits}}, {}, 0, false},
        {"four units for MaxNum 4", {{"Type", 0}, {"MaxNum", 4}, {"ADUnitMessages", fourUnits}}, {5, 9, 12, 20}, 4, false},
        {"an id in two units counts twice",
         {{"Type", 0}, {"MaxNum", 2}, {"ADUnitMessages", json::array({Unit(5, 1, "5"), Unit(9, 1, "9"), Unit(9, 2, "9b"), twinsOwn})}},
         {5, 9}, 3, true},
        {"no unit for the game", {{"Type", 0}, {"MaxNum", 3}, {"ADUnitMessages", Units({5, 9, 12, 20})}}, {}, 0, false},
        {"general mode leaves the game out",
         {{"_GeneralMode", true}, {"_GeneralAdType", 1}, {"_GeneralFixedAdList", {7, 5, 9, 12}}, {"MaxNum", 3},
          {"ADUnitMessages", general}},
         {5, 9, 12}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServeTop(c.document);
        AiAdPanel* panel = PlacePanel();
        ASSERT_TRUE(panel);
        StepSeconds(1.5f);
        EXPECT_EQ(panel->UnitList.size(), c.units);
        const std::vector<int> ids = Ids(panel);
        for (int id : ids) EXPECT_TRUE(std::count(c.pool.begin(), c.pool.end(), id)) << id;
        EXPECT_FALSE(std::count(ids.begin(), ids.end(), 7));
        if (c.slidesIn) EXPECT_EQ(SlidTo(panel), Vector3(0, 0, 0));
        else EXPECT_EQ(SlidTo(panel), Vector3(0, 170, 0)) << "stays where content put it";
        Destroy(panel->gameObject());
        h->Step();
    }
}

TEST_F(Panel, TheSmartListIsShuffledAndTheFixedListIsNot) {
    json own = Unit(7, 1, "self");
    own["GoogleSmartAdList"] = {5, 9, 12, 20, 21, 22};
    own["GoogleFixedAdList"] = {20, 21, 22, 5};
    json units = Units({5, 9, 12, 20, 21, 22});
    units.push_back(own);
    // Three ids drawn in order from six give 6 * 5 * 4 = 120 possible picks. If all are equally
    // likely, six equal runs have a chance of about one in 25 billion, so the test needs no fixed
    // seed.
    std::set<std::vector<int>> smartPicks;
    for (int run = 0; run < 6; ++run) {
        ServeTop({{"Type", 0}, {"MaxNum", 3}, {"ADUnitMessages", units}});
        AiAdPanel* panel = PlacePanel();
        StepSeconds(0.5f);
        smartPicks.insert(Ids(panel));
        Destroy(panel->gameObject());
        ServeTop({{"Type", 1}, {"MaxNum", 3}, {"ADUnitMessages", units}});
        panel = PlacePanel();
        StepSeconds(0.5f);
        // The units stand in the document as 5, 9, 12, 20, 21, 22, so this result can only follow
        // the fixed list 20, 21, 22, 5, cut at MaxNum 3.
        EXPECT_EQ(Ids(panel), (std::vector<int>{20, 21, 22})) << "in the list's order";
        Destroy(panel->gameObject());
        h->Step();
    }
    EXPECT_GT(smartPicks.size(), 1u) << "the smart list comes out in different orders";
}

TEST_F(Panel, LoadedIconsWiggleOneAfterAnotherAndTheBackgroundTakesTheTint) {
    json own = Unit(7, 1, "self");
    own["GoogleFixedAdList"] = {5, 9, 12};
    json units = Units({5, 9, 12});
    units.push_back(own);
    ServeTop({{"Type", 1}, {"MaxNum", 3}, {"BGColor", {{"r", 255}, {"g", 0}, {"b", 0}, {"a", 255}}}, {"ADUnitMessages", units}});
    // Comes after ServeTop because that call has just registered a good picture under the same
    // path.
    Serve(TopPicture("top_9.png"), Status(404, "Not Found"));
    AiAdPanel* panel = PlacePanel();
    auto wiggling = [&] {
        std::vector<bool> w;
        // The state is matched by its name, so this string must equal the one in the animator;
        // with another name the entries would all read false.
        for (const auto& icon : panel->_Icons) w.push_back(icon->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Rotetion"));
        return w;
    };
    // The checks fall at 1.2, 1.7, 2.3, 2.9 and 5.6 s after placing. With turns at about 1.5, 2.1
    // and 2.7 s, the middle three each land 0.2 s into a turn, so the icons must be given out
    // within that margin.
    StepSecondsSettled(1.2f);
    // The document gives channels from 0 to 255 and the texture holds 0 to 1, so 255, 0, 0, 255
    // becomes 1, 0, 0, 1.
    EXPECT_EQ(panel->_BG->GetComponent<UITexture>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(wiggling(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(server.Hits(TopPicture("top_9.png")), 4) << "three more tries, then the placeholder stays";
    EXPECT_TRUE(panel->_Icons[1]->_Empty);
    // The wiggle starts 1.5 s after the icons were given out, 0.6 s apart; the failed one is skipped.
    StepSecondsSettled(0.5f);
    EXPECT_EQ(wiggling(), (std::vector<bool>{true, false, false}));
    StepSecondsSettled(0.6f);
    EXPECT_EQ(wiggling(), (std::vector<bool>{false, false, false}));
    StepSecondsSettled(0.6f);
    EXPECT_EQ(wiggling(), (std::vector<bool>{false, false, true}));
    StepSecondsSettled(2.7f);
    EXPECT_EQ(wiggling(), (std::vector<bool>{true, false, false})) << "and round again 2 s after the last";
}

TEST_F(Panel, APressOpensTheUnitsStorePageOnceItsIconIsShown) {
    json own = Unit(7, 1, "self");
    own["GoogleFixedAdList"] = {5, 9, 12};
    json units = Units({5, 9, 12});
    units.push_back(own);
    ServeTop({{"Type", 1}, {"MaxNum", 3}, {"ADUnitMessages", units}});
    Response hanging = Ok(ShippedPicture(".png"));
    // Keeps the picture of app 12, the third icon, unfinished until OpenGate, while the other two
    // load normally.
    hanging.mode = Response::Mode::HalfThenGate;
    Serve(TopPicture("top_12.png"), hanging);
    AiAdPanel* panel = PlacePanel();
    StepSeconds(1.5f);
    Tap(panel->_Icons[2]->gameObject());
    EXPECT_TRUE(Links::Opened().empty()) << "still loading";
    Tap(panel->_Icons[0]->gameObject());
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"https://apps.example.com/google/5"});
    server.OpenGate();
    StepSeconds(0.3f);
    Tap(panel->_Icons[2]->gameObject());
    // Only the last entry is compared because the page of app 5 is already in the list.
    EXPECT_EQ(Links::Opened().back(), "https://apps.example.com/google/12");
}

TEST_F(Panel, WithTheKidLockOnAnIconsPageOpensOnlyBehindTheGate) {
    // Undoes what SetUp switched off; otherwise the press would open the page without a gate.
    App::Instance()->_UseKidLock = true;
    json own = Unit(7, 1, "self");
    own["GoogleFixedAdList"] = {5, 9, 12};
    json units = Units({5, 9, 12});
    units.push_back(own);
    ServeTop({{"Type", 1}, {"MaxNum", 3}, {"ADUnitMessages", units}});
    AiAdPanel* panel = PlacePanel();
    StepSeconds(1.5f);
    Tap(panel->_Icons[1]->gameObject());
    EXPECT_TRUE(Links::Opened().empty());
    AnswerGate(true);
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"https://apps.example.com/google/9"});
}

TEST_F(Panel, OfflineItNeverAsksAndNeverSlidesIn) {
    json own = Unit(7, 1, "self");
    own["GoogleFixedAdList"] = {5, 9, 12};
    json units = Units({5, 9, 12});
    units.push_back(own);
    ServeTop({{"Type", 1}, {"MaxNum", 3}, {"ADUnitMessages", units}});
    // Set before the panel is placed. The document is served all the same, so zero requests shows
    // that the panel did not ask, not that there was nothing to fetch.
    Platform::SetNetworkReachable(false);
    AiAdPanel* panel = PlacePanel();
    StepSeconds(2);
    EXPECT_EQ(server.Received().size(), 0u);
    EXPECT_EQ(SlidTo(panel), Vector3(0, 170, 0));
}

}  // namespace
