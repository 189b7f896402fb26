/*
 * Runs the cycle of a picture button that opens the promotion view. In loop mode Update counts
 * showTimer past showDuration, slides the button away and has ResumeShow start ShowRoutine 0.3 s
 * later; without the loop, Start runs ShowRoutine once. ShowRoutine gets the message, picks an
 * app, loads its picture and slides the button in. The message and the selected lists are kept in
 * AdView, where the view can reach them. OnClick clears isShow, which holds up the cycle.
 */
#include "game/promotion/AdButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Platform.h"
#include "engine/render/Texture.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/menus/Detection.h"
#include "game/menus/QuitApp.h"
#include "game/promotion/AdSelection.h"
#include "game/promotion/AdView.h"
#include "game/promotion/PromotionRequests.h"
#include "game/promotion/StoreColumn.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"
#include "game/services/MgrTool.h"

namespace dw {
namespace {
const char* const kViewPath = "Ad/AdView";

int OwnAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}

// ChineseTraditional counts as not Chinese here, as does a missing language service.
bool IsChinese() {
    MgrLanguage* language = App::Language();
    return language && language->CurrentLanguage() == LanguageType::Chinese;
}
}  // namespace

void AdButton::Start() {
    if (_LoopShow) {
        // The first frame starts a cycle.
        showTimer = showDuration + 1;
        isShow = true;
    } else {
        StartRoutine(ShowRoutine(), "ShowRoutine");
    }
    AttachClick();
}

// Called by Start and again by RearmClick. OnClick clears the handlers in between, so connections
// do not pile up and one press runs OnClick once.
void AdButton::AttachClick() {
    if (!_Button) {
        App::LogWarning("AdButton: \"" + name() + "\" has no _Button; it cannot be pressed");
        return;
    }
    Ref<AdButton> self(this);
    UIEventListener::Get(_Button.get())->onClick.Connect(this, [self](GameObject*) {
        if (self) self->OnClick();
    });
}

void AdButton::Update() {
    if (!_LoopShow || !isShow) return;
    // The count restarts as the slide-away begins, so loading time is part of the 5.6 s and does
    // not lengthen the cycle.
    if (showTimer > showDuration) {
        showTimer = 0;
        if (_Tween) {
            _Tween->animationCurve = _DownAni;
            _Tween->PlayReverse();
        }
        Ref<AdButton> self(this);
        // ShowRoutine replaces the picture, so it starts only after the old one has had 0.3 s to
        // slide away.
        App::Tool()->DelayCall(0.3f, [self] { if (self) self->ResumeShow(); }, true);
    } else {
        showTimer += Time::deltaTime();
    }
}

void AdButton::ResumeShow() {
    // Checked again because a press during those 0.3 s may have opened the view and cleared
    // isShow.
    if (isShow) StartRoutine(ShowRoutine(), "ShowRoutine");
}

// AdView::Message() must be set before this is called, as it is dereferenced without a check. The
// app's own id is left out of both lists.
int AdButton::SelectAtRandom() {
    const AdMessage& message = *AdView::Message();
    const int own = OwnAppId();
    std::vector<int> posters;
    for (const AdItemMessage& item : message.ADItemMessages)
        if (item.RandomAdPoster && item.AppID != own) posters.push_back(item.AppID);
    AdView::_PosterMaxNum = message.PosterNum;
    // A PosterNum of 3 or less selects nothing: the button gets 0, and the poster and icon lists
    // in AdView keep their earlier contents.
    if (AdView::_PosterMaxNum < 4) return 0;
    AdSelection::TrimAtRandom(posters, AdView::_PosterMaxNum);
    AdSelection::MoveRandomToFront(posters, AdView::_PosterMaxNum);
    AdView::RandomPosterList = posters;

    const auto store = StoreColumn::Current();
    AdView::_MaxNum = StoreColumn::MaxNum(message, store);
    // Icons also need a link for the current store; posters are chosen without that condition.
    std::vector<int> icons;
    for (const AdItemMessage& item : message.ADItemMessages)
        if (item.RandomAd && !StoreColumn::Link(item, store).empty() && item.AppID != own) icons.push_back(item.AppID);
    App::Log(std::to_string(icons.size()));
    AdSelection::TrimAtRandom(icons, AdView::_MaxNum);
    AdSelection::MoveRandomToFront(icons, AdView::_MaxNum);
    AdView::RandomList = icons;
    // The button shows the app at the head of the poster list.
    return posters.empty() ? 0 : posters.front();
}

Routine AdButton::ShowRoutine() {
    // What lives across a wait is declared here, at the top: GCC 12 destroys objects made in
    // an inner block around a co_await twice.
    std::shared_ptr<WebRequest> request;
    std::vector<AdItemMessage> items;
    std::string address, error, picture;
    std::shared_ptr<Texture> texture;

    // 1.
    Detection::PlaceForWideScreen(_Ad.get(), DetectionKind::Ad);
    if (!Platform::IsNetworkReachable()) {
        // Offline, the whole object goes, so no later cycle tries again.
        Destroy(gameObject());
        App::Log("show");
        co_return;
    }

    // 2.
    if (needFetch) {
        MgrData* data = App::Data();
        AdView::AdUrlRoot() = data ? data->AdServerUrl() : std::string();
        co_await Wait(0.1f);
        request = PromotionRequests::Document(AdView::AdUrlRoot() + "AdConfig.json");
        co_await request;
        address = request->url();
        // If reading fails, needFetch stays true and any earlier message stays in place: this run
        // goes on with the old one and the next cycle fetches again.
        if (auto message = PromotionRequests::Read<AdMessage>(*request)) {
            AdView::Message() = std::move(message);
            needFetch = false;
        }
        App::Log(address);
    } else if (AdView::Message()) {
        App::Log("不在从服务器拉取，广告json已经缓存到本地。");
    } else {
        // Nothing to fetch was expected, yet the message is gone. This run ends just below and the
        // next one fetches.
        needFetch = true;
    }

    // 3.
    if (!AdView::Message()) co_return;
    int selected = 0;

    // 4, 5.
    if (AdView::Message()->Type != 0) {
        selected = SelectAtRandom();
    } else {
        const std::vector<int>& list = AdView::Message()->PosterList;
        if (!list.empty()) selected = list[0];
        // Avoids promoting the running app. With own id 7, the list {7, 9} gives 9 and {7} gives
        // 0, which shows nothing.
        if (selected == OwnAppId()) selected = list.size() > 1 ? list[1] : 0;
    }

    // 6.
    items = AdView::Message()->ADItemMessages;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].AppID != selected || selected == 0) continue;
        picture = (IsChinese() ? items[i].TitleButtonTexNameCn : items[i].TitleButtonTexNameEn) + ".png";
        MgrData* data = App::Data();
        address = data ? data->TextureAddress(AdKind::AD, AdView::AdUrlRoot(), picture) : std::string();
        App::Log(address);
        request = PromotionRequests::Picture(address);
        co_await request;
        texture = PromotionRequests::TextureOf(*request, &error);
        if (!texture) {
            App::LogError(error);
            // The button stays out of sight after a failed load; in loop mode the next cycle makes
            // a new attempt.
            continue;
        }
        if (UITexture* shown = _Button ? _Button->GetComponent<UITexture>() : nullptr) shown->mainTexture = texture;
        if (_Tween) {
            if (!_LoopShow) {
                _Tween->setEnabled(true);
                // If the view was opened while the picture loaded, isShow is false and the button
                // must not slide in; the new picture is set all the same.
                _Tween->PlayForward();
            } else if (isShow) {
                _Tween->animationCurve = _UpAni;
                _Tween->setEnabled(true);
                _Tween->PlayForward();
            }
        }
    }

    // 7.
    App::Log("show");
}

// The handler is removed first, so quick repeated presses cannot open several views. RearmClick
// restores it whatever happens in between, which keeps the button usable when offline or when the
// view cannot open.
void AdButton::OnClick() {
    // 1.
    if (_Button) UIEventListener::Get(_Button.get())->onClick.Clear();
    App::Audio()->PlaySound("button_press", 1, 1);

    // 2.
    if (Platform::IsNetworkReachable()) {
        auto view = Resources::Load<Template>(kViewPath);
        GameObject* made = view ? UIRoot::AddChild(nullptr, view) : nullptr;
        if (!made) {
            App::LogError(std::string("AdButton: the view \"") + kViewPath + "\" cannot be opened");
        } else {
            if (AdView* adView = made->GetComponent<AdView>()) adView->_AdButton.reset(this);
            else App::LogWarning(std::string("AdButton: \"") + kViewPath + "\" has no AdView component");
            if (_Tween) _Tween->PlayReverse();
            // Lets the back key close the view before it does anything else in the scene.
            QuitApp::RegisterInScene(made);
            if (_LoopShow) {
                // Already past the limit, so once isShow is true again the next Update starts a
                // new cycle without waiting 5.6 s.
                showTimer = showDuration + 1;
                isShow = false;
            }
        }
    }

    // 3.
    StartRoutine(RearmClick(), "RearmClick");
}

Routine AdButton::RearmClick() {
    co_await Wait(0.3f);
    AttachClick();
}


}  // namespace dw
