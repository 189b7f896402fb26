// The promotion corner button and view with the game's own templates, on a
// UI root, fed by a test HTTP server: which app the button shows, how it
// cycles, what the view lays out, the poster carousel, and what a press opens.
#include "PromotionFixture.h"

#include <set>

#include "engine/core/Random.h"
#include "engine/input/FingerGestures.h"
#include "engine/net/Links.h"
#include "engine/core/Platform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "game/promotion/AdButton.h"
#include "game/promotion/AdItem.h"
#include "game/promotion/AdPoster.h"
#include "game/promotion/AdView.h"
#include "game/promotion/PosterMove.h"

using namespace dw;
using namespace dwtest;

namespace {

// Apps 11..17 (pictures named after the id) and the game itself (7), everything flagged.
json ViewDocument(int type, int posterNum, int googleMax, std::vector<int> posterList = {}, std::vector<int> googleList = {}) {
    json items = json::array();
    // App 7 is listed among the candidates on purpose, so that tests can see it being left out of
    // the posters, the icons and the button.
    for (int id : {7, 11, 12, 13, 14, 15, 16, 17}) items.push_back(Item(id, 1, std::to_string(id)));
    // The Amazon fields get the same maximum and list as the Google ones, so a test that changes
    // the export type meets the same choice of apps. The tests use type 0 with fixed lists and
    // type 1 for a random selection.
    return {{"Type", type}, {"PosterNum", posterNum}, {"GoogleMaxNum", googleMax}, {"AmazonMaxNum", googleMax},
            {"PosterList", posterList}, {"GoogleList", googleList}, {"AmazonList", googleList}, {"ADItemMessages", items}};
}

// The usual path is ServeAd, PlaceButton, a second of frames, OpenView, then Settle. The order
// matters: the button fetches the document and the view lays out what is there when it opens, so a
// view opened too early stays empty. Selections and the fetched document are static in AdView and
// can be read without an open view.
class Views : public PromotionFixture {
protected:
    void SetUp() override {
        // Has to be set before ServeAd, which fixes the bytes of the pictures. The tests check for
        // loaded textures, and plain text would not decode.
        realPictures = true;
        PromotionFixture::SetUp();
        App::Instance()->_UseKidLock = false;
        Links::ClearOpened();
        MakeScreen();
    }

    AdButton* PlaceButton() {
        GameObject* go = Place("Ad/AdButton");
        return go ? go->GetComponent<AdButton>() : nullptr;
    }
    // Requests for corner-button pictures so far, in order.
    std::vector<std::string> ButtonPictures() const {
        // Cuts a target such as "/us/ad2/Texture/btn_en_12.png" down to "btn_en_12.png". Repeated
        // requests stay in the list, so its length also serves as a count of the button's cycles.
        std::vector<std::string> names;
        for (const auto& r : server.Received())
            if (r.target.find("/Texture/btn_") != std::string::npos) names.push_back(r.target.substr(r.target.rfind('/') + 1));
        return names;
    }
    AdView* OpenView(AdButton* button) {
        Tap(button->_Button.get());
        AdView* view = GameObject::FindObjectOfType<AdView>();
        EXPECT_TRUE(view) << "the press opens the view";
        return view;
    }
    // Lets the view make its posters and icons and load their pictures.
    void Settle() { StepSeconds(1.5f); }
    std::vector<AdItem*> Icons() const { return GameObject::FindObjectsOfType<AdItem>(); }
    std::vector<AdPoster*> Posters() const { return GameObject::FindObjectsOfType<AdPoster>(); }
    // The values follow the order of _PosterLists, not the order on screen. A slide changes the
    // numbers in place while the entries keep their index.
    static std::vector<float> Xs(PosterMove* carousel) {
        std::vector<float> xs;
        for (const auto& p : carousel->_PosterLists) xs.push_back(p->transform()->localPosition().x);
        return xs;
    }
};

TEST_F(Views, TheTemplatesLoadWithoutAComplaint) {
    ServeAd(ViewDocument(1, 5, 6));
    json own = Unit(7, 1, "self");
    own["GoogleSmartAdList"] = {11, 12, 13};
    ServeTop({{"MaxNum", 3}, {"ADUnitMessages", {own, Unit(11, 1, "11"), Unit(12, 1, "12"), Unit(13, 1, "13")}}});
    // Drops what startup and MakeScreen logged, so that a complaint found below comes from the
    // templates or their loading.
    h->ClearLog();
    ASSERT_TRUE(Place("Ad/AiAdPanel"));
    AdButton* button = PlaceButton();
    ASSERT_TRUE(button);
    StepSeconds(1);
    OpenView(button);
    Settle();
    for (const auto& line : h->log())
        EXPECT_TRUE(line.type != LogType::Warning && line.type != LogType::Error) << line.message;
}

TEST_F(Views, TheButtonShowsTheSecondFixedAppWhenTheFirstIsTheGameItself) {
    // App 7 heads the fixed list and is skipped, so the button has to ask for the picture of 12.
    ServeAd(ViewDocument(0, 5, 6, {7, 12, 13}));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    EXPECT_EQ(ButtonPictures(), std::vector<std::string>{"btn_en_12.png"});
    auto* shown = button->_Button->GetComponent<UITexture>();
    ASSERT_TRUE(shown->mainTexture) << "the picture arrived";
    StepSeconds(0.6f);
    EXPECT_EQ(button->_Tween->transform()->localPosition(), Vector3(0, 0, 0)) << "and slid in";
}

TEST_F(Views, RandomSelectionKeepsPosterNumAppsAndShowsTheFirst) {
    // Seeded before the button is placed, because the selection is made before a view opens. The
    // checks hold for other seeds too; the seed only makes a failure repeatable.
    Random::InitState(11);
    ServeAd(ViewDocument(1, 5, 4));
    PlaceButton();
    StepSeconds(1);
    const std::vector<int> posters = AdView::RandomPosterList;
    ASSERT_EQ(posters.size(), 5u) << "two of the seven candidates are dropped";
    const std::set<int> distinct(posters.begin(), posters.end());
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_FALSE(distinct.count(7)) << "never the game itself";
    for (int id : posters) EXPECT_TRUE(id >= 11 && id <= 17) << id;
    // Ties the button to the selection: it shows the first app of the same list the view uses for
    // its posters.
    EXPECT_EQ(ButtonPictures(), std::vector<std::string>{"btn_en_" + std::to_string(posters.front()) + ".png"});
    EXPECT_EQ(AdView::RandomList.size(), 4u) << "GoogleMaxNum icons";
    EXPECT_FALSE(std::count(AdView::RandomList.begin(), AdView::RandomList.end(), 7));
    EXPECT_EQ(AdView::_PosterMaxNum, 5);
    EXPECT_EQ(AdView::_MaxNum, 4);
}

TEST_F(Views, WithFewerThanFourPostersNoSelectionIsMadeAndTheViewStaysEmpty) {
    // Seven other apps are available, so it is PosterNum 3 that prevents the selection. The limit
    // belongs to the random type: a fixed list with PosterNum 3 still fills the view in a later
    // test.
    ServeAd(ViewDocument(1, 3, 6));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    EXPECT_TRUE(AdView::RandomPosterList.empty());
    EXPECT_TRUE(AdView::RandomList.empty());
    EXPECT_TRUE(ButtonPictures().empty());
    OpenView(button);
    Settle();
    EXPECT_TRUE(Posters().empty());
    EXPECT_TRUE(Icons().empty());
}

TEST_F(Views, InLoopModeTheButtonShowsTheNextAppEvery5Point6Seconds) {
    ServeAd(ViewDocument(0, 5, 6, {12}));
    PlaceButton();
    // The counts are read at 0.2, 0.7, 6.3 and 11.9 s. A first request between 0.2 and 0.7 s puts
    // the second between 5.8 and 6.3 s and the third between 11.4 and 11.9 s, so a period
    // noticeably longer than 5.6 s fails the test.
    StepSeconds(0.2f);
    EXPECT_EQ(ButtonPictures().size(), 0u) << "the first cycle waits for the slide away (0.3 s) and the fetch";
    StepSeconds(0.5f);
    EXPECT_EQ(ButtonPictures().size(), 1u);
    StepSeconds(5.6f);
    EXPECT_EQ(ButtonPictures().size(), 2u);
    StepSeconds(5.6f);
    EXPECT_EQ(ButtonPictures().size(), 3u);
    EXPECT_EQ(server.Hits(Ad("AdConfig.json")), 1) << "the same button reuses the document";
    // Looks for the message logged when the fetch is skipped because the document is already held.
    // The text has to match the game's log exactly.
    EXPECT_TRUE(h->LogContains("不在从服务器拉取，广告json已经缓存到本地。"));
}

TEST_F(Views, OpeningTheViewPausesTheCycleAndClosingResumesIt) {
    struct Case {
        const char* how;
        bool backKey;
    };
    for (const Case& c : {Case{"close button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.how);
        ServeAd(ViewDocument(0, 5, 6, {12, 13}, {11, 12}));
        AdButton* button = PlaceButton();
        StepSeconds(1);
        AdView* view = OpenView(button);
        ASSERT_TRUE(view);
        EXPECT_FALSE(button->isShow);
        ASSERT_TRUE(FingerGestures::Instance());
        EXPECT_FALSE(FingerGestures::Instance()->enabled()) << "the scene behind ignores touches";
        const size_t shown = ButtonPictures().size();
        // Longer than the 5.6 s period, so a cycle that was still running would have asked for
        // another picture.
        StepSeconds(8);
        EXPECT_EQ(ButtonPictures().size(), shown) << "no cycle while the view is open";
        // A raw pointer cannot tell that its object was destroyed; the Ref turns false when the
        // view goes.
        Ref<AdView> open(view);
        if (c.backKey) {
            Input::InjectKeyDown("back");
            h->Step(2);
        } else {
            Tap(view->_Close.get());
            StepSeconds(0.6f);
        }
        h->Step();
        EXPECT_FALSE(open) << "the view is gone";
        EXPECT_TRUE(button->isShow);
        EXPECT_TRUE(FingerGestures::Instance()->enabled());
        // One second is far below a full period, so the extra request shows that the cycle
        // restarts on closing instead of waiting out 5.6 s. The count is compared with the earlier
        // one because requests from the first case remain in the server's list.
        StepSeconds(1);
        EXPECT_EQ(ButtonPictures().size(), shown + 1) << "the cycle goes on at once";
        Destroy(button->gameObject());
        h->Step();
    }
}

TEST_F(Views, PostersArePlacedCentreLeftRightFurtherLeftFurtherRight) {
    ServeAd(ViewDocument(0, 5, 6, {11, 12, 13, 14, 15}));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    AdView* view = OpenView(button);
    Settle();
    PosterMove* carousel = view->posterMove();
    ASSERT_TRUE(carousel);
    ASSERT_EQ(carousel->_PosterLists.size(), 5u);
    // Neighbours are 570 units apart, and the list fills outwards from the centre with left before
    // right. The second id, 12, therefore sits at -570.
    EXPECT_EQ(Xs(carousel), (std::vector<float>{0, -570, 570, -1140, 1140}));
    for (const auto& p : carousel->_PosterLists) {
        EXPECT_EQ(p->transform()->localPosition().y, -145);
        EXPECT_TRUE(p->GetComponent<UITexture>()->mainTexture) << "every poster got its picture";
        EXPECT_FALSE(p->GetComponent<AdPoster>()->_Empty);
    }
    EXPECT_EQ(carousel->_PosterLists[1]->GetComponent<AdPoster>()->itemMessage.AppID, 12);
}

TEST_F(Views, TheFixedListsAreUsedAsFetchedEveryTimeTheViewOpens) {
    // PosterNum 3 below the five other apps: the view drops the last one, once, on its own copy.
    ServeAd(ViewDocument(0, 3, 1, {7, 11, 12, 13, 14, 15}, {7, 11, 12, 13}));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    // The second opening is the real check: if the view trimmed the fetched list itself, five
    // usable posters would become four the first time and three the next.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        AdView* view = OpenView(button);
        Settle();
        EXPECT_EQ(view->posterMove()->_PosterLists.size(), 4u);
        // App 7 is skipped, which leaves 11, 12 and 13 although the maximum is 1.
        EXPECT_EQ(Icons().size(), 3u) << "a fixed icon list is not trimmed to the store's maximum";
        view->CloseView();
        StepSeconds(0.5f);
    }
    EXPECT_EQ(AdView::Message()->PosterList, (std::vector<int>{7, 11, 12, 13, 14, 15}));
}

TEST_F(Views, IconsFillRowsOfSixAndTheMarkerStaysBelowTheLastRow) {
    ServeAd(ViewDocument(0, 5, 6, {11}, {11, 12, 13, 14, 15, 16, 17}));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    AdView* view = OpenView(button);
    Settle();
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 7u);
    // Keyed by AppID so that the checks do not depend on the order in which the objects are found.
    std::map<int, Vector3> at;
    for (AdItem* icon : icons) at[icon->itemMessage.AppID] = icon->transform()->localPosition();
    const Vector3 origin = view->gridOrigin;
    EXPECT_EQ(at[11], origin);
    // Columns are 122 units apart and rows 128. The sixth icon has column 5, so x grows by 610;
    // the seventh returns to column 0 one row down.
    EXPECT_EQ(at[16], origin + Vector3(5 * 122, 0, 0));
    EXPECT_EQ(at[17], origin + Vector3(0, -128, 0)) << "the seventh starts the second row";
    const float viewHeight = view->scrollPanel()->viewSize().y;
    const float below = origin.y - 2 * 128 - 10;
    // The marker sits one unit above whichever is lower, the end of the icons or the bottom of the
    // window. With an origin y of -300, say, two rows end at -566: a window 516 high puts the
    // marker at -565, one 600 high at -599.
    EXPECT_EQ(view->_Down->localPosition().y, viewHeight < -below ? below + 1 : 1 - viewHeight);
    for (AdItem* icon : icons) {
        EXPECT_TRUE(icon->GetComponent<UITexture>()->mainTexture);
        EXPECT_EQ(icon->_IconName->text(), "App " + std::to_string(icon->itemMessage.AppID));
    }
}

TEST_F(Views, PressingAPosterOrAnIconOpensItsStorePageForTheFlavour) {
    struct Case {
        const char* exportType;
        const char* store;
    };
    for (const Case& c : {Case{"GooglePaid", "google"}, Case{"AmazonFree", "amazon"}}) {
        SCOPED_TRACE(c.exportType);
        App::Instance()->_ExportType = std::string(c.exportType) == "GooglePaid" ? ExportType::GooglePaid : ExportType::AmazonFree;
        // The same files go on both hosts, so the test does not depend on which of the two a
        // flavour asks.
        for (const char* host : {"/us/", "/us3/"}) {
            // One poster and one icon, with different apps, make index 0 unambiguous below and
            // show in the links which of them was pressed.
            const json document = ViewDocument(0, 5, 6, {12}, {13});
            Serve(std::string(host) + "ad2/AdConfig.json", document.dump());
            for (const char* name : {"btn_en_12.png", "icon_13.png"}) Serve(std::string(host) + "ad2/Texture/" + name, ShippedPicture(".png"));
            Serve(std::string(host) + "ad2/Texture/poster_12.jpg", ShippedPicture(".jpg"));
        }
        Links::ClearOpened();
        AdButton* button = PlaceButton();
        StepSeconds(1);
        AdView* view = OpenView(button);
        Settle();
        ASSERT_EQ(Icons().size(), 1u);
        ASSERT_EQ(Posters().size(), 1u);
        Tap(Icons()[0]->gameObject());
        Tap(Posters()[0]->gameObject());
        EXPECT_EQ(Links::Opened(), (std::vector<std::string>{"https://apps.example.com/" + std::string(c.store) + "/13",
                                                              "https://apps.example.com/" + std::string(c.store) + "/12"}));
        view->CloseView();
        Destroy(button->gameObject());
        StepSeconds(0.2f);
    }
}

TEST_F(Views, AnIconStillLoadingIgnoresPressesAndOneThatFailsKeepsItsPlaceholder) {
    ServeAd(ViewDocument(0, 5, 6, {11}, {12, 13}));
    Response hanging = Ok(ShippedPicture(".png"));
    hanging.mode = Response::Mode::HalfThenGate;
    // Both special answers are registered after ServeAd, which has already put good pictures on
    // these paths.
    Serve(AdPicture("icon_12.png"), hanging);
    Serve(AdPicture("icon_13.png"), Status(404, "Not Found"));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    OpenView(button);
    Settle();
    std::map<int, AdItem*> icons;
    for (AdItem* icon : Icons()) icons[icon->itemMessage.AppID] = icon;
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_TRUE(icons[12]->_Loading);
    Tap(icons[12]->gameObject());
    Tap(icons[13]->gameObject());
    // Covers both presses: 12 is still loading and 13 has failed for good, and neither may open a
    // page.
    EXPECT_TRUE(Links::Opened().empty());
    EXPECT_EQ(server.Hits(AdPicture("icon_13.png")), 4) << "the first try and three more";
    EXPECT_TRUE(icons[13]->_Empty) << "the placeholder stays";
    server.OpenGate();
    StepSeconds(0.5f);
    EXPECT_FALSE(icons[12]->_Loading);
    Tap(icons[12]->gameObject());
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"https://apps.example.com/google/12"});
}

TEST_F(Views, TheCarouselSlidesRightEveryFiveSecondsAndWrapsTheEnd) {
    ServeAd(ViewDocument(0, 5, 6, {11, 12, 13, 14, 15}));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    AdView* view = OpenView(button);
    PosterMove* carousel = view->posterMove();
    // Stops short of the 5 s wait. The next two seconds take the total to about 6.5 s, enough for
    // one slide to finish and too early for a second.
    StepSeconds(4.5f);
    ASSERT_EQ(Xs(carousel), (std::vector<float>{0, -570, 570, -1140, 1140}));
    // Held as an object, not by its index, to prove that this very poster wraps: 1140 + 570 would
    // leave the row, so it goes to -1140.
    GameObject* rightmost = carousel->_PosterLists[4].get();
    StepSeconds(2);
    EXPECT_EQ(Xs(carousel), (std::vector<float>{570, 0, 1140, -570, -1140})) << "one place right, the right end wrapped to the left";
    EXPECT_EQ(rightmost->transform()->localPosition().x, -1140);
    EXPECT_FALSE(carousel->isMove);
}

TEST_F(Views, ASidewaysDragBeyond20PixelsNudgesTheCarousel) {
    ServeAd(ViewDocument(0, 5, 6, {11, 12, 13, 14, 15}));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    AdView* view = OpenView(button);
    Settle();
    PosterMove* carousel = view->posterMove();
    GameObject* centre = carousel->_PosterLists[0].get();

    // Each drag event counts on its own: one quick move of the finger.
    Drag(centre, {15, 0}, 1);
    StepSeconds(0.1f);
    EXPECT_FALSE(carousel->isMove) << "15 pixels do not move it";

    Drag(centre, {-25, 0}, 1);
    EXPECT_TRUE(carousel->isMove);
    EXPECT_LT(carousel->autoTimer, 0.2f) << "a nudge restarts the automatic slide's wait";
    // A drag while it slides is ignored and resets nothing.
    StepSeconds(0.3f);
    const float waited = carousel->autoTimer;
    // This is the poster on its way to the centre. The drag goes 40 pixels the other way, so
    // accepting it would restart the timer and spoil the positions checked at the end.
    Drag(carousel->_PosterLists[2].get(), {40, 0}, 1);
    EXPECT_GE(carousel->autoTimer, waited);
    StepSeconds(1);
    EXPECT_FALSE(carousel->isMove);
    // Each x drops by 570. The fourth poster would go from -1140 to -1710 and takes the free place
    // at 1140 instead.
    EXPECT_EQ(Xs(carousel), (std::vector<float>{-570, -1140, 0, 1140, 570})) << "one place left, the left end wrapped to the right";
}

TEST_F(Views, WithTwoPostersTheCarouselNeverMoves) {
    ServeAd(ViewDocument(0, 5, 6, {11, 12}));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    AdView* view = OpenView(button);
    Settle();
    PosterMove* carousel = view->posterMove();
    Drag(carousel->_PosterLists[0].get(), {-60, 0}, 1);
    // Long enough for two automatic slides of 5 s, so this covers both the timer and the drag,
    // which at 60 pixels is well past the limit.
    StepSeconds(12);
    EXPECT_EQ(Xs(carousel), (std::vector<float>{0, -570}));
}

TEST_F(Views, AButtonPressedBeforeAnyDocumentOpensAnEmptyView) {
    Serve(Ad("AdConfig.json"), Status(404, "Not Found"));
    AdButton* button = PlaceButton();
    // Only a few frames, so the press comes early; with a 404 for the document, waiting longer in
    // Settle brings nothing either.
    h->Step(3);
    AdView* view = OpenView(button);
    ASSERT_TRUE(view);
    Settle();
    EXPECT_TRUE(Posters().empty());
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(ButtonPictures().empty());
}

TEST_F(Views, ANewButtonFetchesAgainAndFallsBackOnTheDocumentItHad) {
    ServeAd(ViewDocument(0, 5, 6, {12}));
    AdButton* first = PlaceButton();
    StepSeconds(1);
    Destroy(first->gameObject());
    // Replaces the good answer only after the first button has fetched it. The second hit below is
    // the new button's own attempt, and its picture request shows that the earlier document
    // outlived the destroyed button.
    Serve(Ad("AdConfig.json"), Status(500, "Internal Server Error"));
    PlaceButton();
    StepSeconds(1);
    EXPECT_EQ(server.Hits(Ad("AdConfig.json")), 2);
    EXPECT_EQ(ButtonPictures(), (std::vector<std::string>{"btn_en_12.png", "btn_en_12.png"})) << "the document fetched before";
}

TEST_F(Views, OfflineTheButtonTakesItselfAwayAndAPressOnlySounds) {
    ServeAd(ViewDocument(0, 5, 6, {12}));
    Platform::SetNetworkReachable(false);
    // Uses Place and a Ref instead of PlaceButton, since the object is expected to destroy itself
    // during the next second.
    Ref<GameObject> offline(Place("Ad/AdButton"));
    StepSeconds(1);
    EXPECT_FALSE(offline) << "the button removes itself";
    EXPECT_EQ(server.Received().size(), 0u);

    Platform::SetNetworkReachable(true);
    AdButton* button = PlaceButton();
    StepSeconds(1);
    // Goes offline only after the button is up, because one placed offline would be gone before it
    // could be pressed.
    Platform::SetNetworkReachable(false);
    Tap(button->_Button.get());
    EXPECT_FALSE(GameObject::FindObjectOfType<AdView>());
}

}  // namespace

namespace {

TEST_F(Views, WithTheKidLockOnOnlyThePassedGateOpensTheStorePage) {
    // SetUp turned the lock off, and the setting has to be on before the icon is pressed.
    App::Instance()->_UseKidLock = true;
    ServeAd(ViewDocument(0, 5, 6, {12}, {13}));
    AdButton* button = PlaceButton();
    StepSeconds(1);
    OpenView(button);
    Settle();
    ASSERT_EQ(Icons().size(), 1u);
    Tap(Icons()[0]->gameObject());
    ASSERT_TRUE(Gate()) << "the press opens the parental gate";
    EXPECT_TRUE(Links::Opened().empty());
    // Presses the slot after the correct one, wrapping from 2 to 0, and then waits 0.7 s, so a
    // gate that closed on a wrong answer would be noticed.
    AnswerGate(false);
    EXPECT_TRUE(Gate()) << "a wrong answer leaves it open";
    EXPECT_TRUE(Links::Opened().empty());
    AnswerGate(true);
    EXPECT_FALSE(Gate());
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"https://apps.example.com/google/13"});

    // The gate closed without an answer opens nothing.
    Tap(Posters()[0]->gameObject());
    ASSERT_TRUE(Gate());
    Tap(Gate()->_Close.get());
    StepSeconds(0.7f);
    EXPECT_FALSE(Gate());
    // The one entry is the icon's page from before; the poster's page for app 12 was not added.
    EXPECT_EQ(Links::Opened().size(), 1u);
}

}  // namespace
