/*
 * Builds the promotion view from the shared PromotionState, which the button fills and the view
 * reads. Start looks up the panels and chooses the id lists, then two routines create posters and
 * icons one at a time, with a short wait after each. Each created object loads its own picture in
 * a routine of its own. Closing hands control back to the button and the gesture recognizer before
 * the view is destroyed.
 */
#include "game/promotion/AdView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/core/App.h"
#include "game/menus/Detection.h"
#include "game/promotion/AdButton.h"
#include "game/promotion/AdItem.h"
#include "game/promotion/AdPoster.h"
#include "game/promotion/AdSelection.h"
#include "game/promotion/PosterMove.h"
#include "game/promotion/PromotionHosts.h"
#include "game/promotion/StoreColumn.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrTool.h"

namespace dw {
namespace {
PromotionState& S() { return PromotionState::Get(); }

// Gives 0 when there is no App instance; the routines below use the id to keep the game from
// promoting itself.
int OwnAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}
}  // namespace


// The fallback is loaded on first use only. The result is a reference to the shared string, so an
// assignment through it changes the address for later picture requests too.
std::string& AdView::AdUrlRoot() {
    if (!S().adUrlRoot) S().adUrlRoot = PromotionHosts::Load().fallbackAdUrl;
    return *S().adUrlRoot;
}

std::optional<AdMessage>& AdView::Message() { return S().message; }

UIPanel* AdView::scrollPanel() const { return scrollPanel_.get(); }
PosterMove* AdView::posterMove() const { return posterMove_.get(); }

float AdView::ViewHeight() const { return scrollPanel_ ? scrollPanel_->viewSize().y : 0; }

void AdView::Start() {
    // 1.
    App::Tool()->DisableGestures(true);
    // This must come before the marker is placed in step 4 and before the grid routine ends,
    // because ViewHeight gives 0 while scrollPanel_ is unset.
    if (_MoveView) scrollPanel_.reset(_MoveView->GetComponent<UIPanel>());
    if (_PosterMove) posterMove_.reset(_PosterMove->GetComponent<PosterMove>());
    if (!scrollPanel_) App::LogWarning("AdView: _MoveView has no UIPanel; the icons cannot scroll");
    if (!posterMove_) App::LogWarning("AdView: _PosterMove has no PosterMove; the posters stay still");
    Detection::PlaceForWideScreen(_Close.get(), DetectionKind::AdClose);

    // 2. A view opened before any document (or random lists) exists shows nothing.
    if (const auto& message = Message()) {
        if (message->Type != 0) {
            ShowPosters(RandomPosterList);
            StartRoutine(GridRoutine(RandomList), "GridRoutine");
        } else {
            ShowPosters(message->PosterList);
            StartRoutine(GridRoutine(StoreColumn::IconList(*message, StoreColumn::Current())), "GridRoutine");
        }
    }

    // 3.
    if (_Close) {
        Ref<AdView> self(this);
        UIEventListener::Get(_Close.get())->onClick.Connect(this, [self](GameObject*) {
            if (self) self->OnCloseClicked();
        });
    }

    // 4.
    if (_Down) _Down->setLocalPosition({0, 1 - ViewHeight(), 0});
}

// Works on its own copy: the document's lists stay as fetched for the next view.
void AdView::ShowPosters(std::vector<int> list) {
    App::Log("poster" + std::to_string(list.size()));
    AdSelection::Remove(list, OwnAppId());
    const auto& message = Message();
    if (message && message->PosterNum < int(list.size())) list.pop_back();
    StartRoutine(PosterRoutine(std::move(list)), "PosterRoutine");
}

// Walks the ids in list order and creates a poster for each matching item; an id without an item
// creates nothing but still uses up its index, which leaves that slot empty.
Routine AdView::PosterRoutine(std::vector<int> list) {
    // Declared at the top: GCC 12 destroys objects made in an inner block around a co_await twice.
    std::vector<AdItemMessage> items;
    const int own = OwnAppId();
    int index = -1;
    for (size_t l = 0; l < list.size(); ++l) {
        if (list[l] == own) continue;
        ++index;
        // The shared document is looked up afresh for each id, since it may have changed or gone
        // during the wait below.
        if (!Message()) co_return;
        // A copy, so that the inner loop can go on over the same items after the wait even if the
        // shared document is replaced.
        items = Message()->ADItemMessages;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].AppID != list[l]) continue;
            GameObject* made = _AdPoster && _PosterMove ? UIRoot::AddChild(_PosterMove.get(), _AdPoster) : nullptr;
            if (!made) {
                App::LogWarning("AdView: no poster template (_AdPoster) or _PosterMove; posters are skipped");
                co_return;
            }
            if (AdPoster* poster = made->GetComponent<AdPoster>()) poster->StartRoutine(poster->LoadPosterRoutine(items[i]), "LoadPosterRoutine");
            if (posterMove_) posterMove_->_PosterLists.emplace_back(made);
            // Centre first, then left, right, further left, further right.
            const int k = (index + 1) / 2;
            // Indices 0, 1, 2, 3, 4 give slots 0, -1, 1, -2, 2; with a spacing of 570 the x
            // positions are 0, -570, 570, -1140, 1140.
            const int slot = index % 2 == 1 ? -k : k;
            made->transform()->setLocalPosition({float(slot * posterSpacing), -145, 0});
            co_await Wait(0.1f);
        }
    }
}

// Fills rows of six from the top left. Unlike the posters, n counts only icons really created, so
// an id without an item leaves no gap.
Routine AdView::GridRoutine(std::vector<int> list) {
    // Declared at the top, as in PosterRoutine.
    std::vector<AdItemMessage> items;
    const int own = OwnAppId();
    int n = 0;
    for (size_t l = 0; l < list.size(); ++l) {
        if (list[l] == own) continue;
        if (!Message()) co_return;
        items = Message()->ADItemMessages;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].AppID != list[l]) continue;
            // For n = 7 this is column 1, row 1, which with the default origin and cell size is
            // placed at (-188, -473).
            const int column = n % 6, row = n / 6;
            GameObject* made = _AdItem && _MoveView ? UIRoot::AddChild(_MoveView.get(), _AdItem) : nullptr;
            if (!made) {
                App::LogWarning("AdView: no icon template (_AdItem) or _MoveView; icons are skipped");
                co_return;
            }
            if (AdItem* icon = made->GetComponent<AdItem>()) icon->StartRoutine(icon->LoadIconRoutine(items[i]), "LoadIconRoutine");
            made->transform()->setLocalPosition(gridOrigin + Vector3{column * cellSize.x, -row * cellSize.y, 0});
            ++n;
            co_await Wait(0.06f);
        }
    }
    // Keep the marker below the last row, or at the window's bottom when the rows are fewer.
    if (_Down) {
        // With the default layout, 13 icons end in row 2 and d = -345 - 3 * 128 - 10 = -739. A
        // window 700 high is shorter than that, so the marker goes to -738; one 800 high puts it
        // at -799. An empty grid is measured as one row.
        const int lastRow = n > 0 ? (n - 1) / 6 : 0;
        float d = gridOrigin.y - (lastRow + 1) * cellSize.y - 10;
        if (ViewHeight() < -d) d = d + 1;
        else d = 1 - ViewHeight();
        _Down->setLocalPosition({0, d, 0});
    }
}

void AdView::OnCloseClicked() {
    if (closing_) return;
    // Set before the delay starts, so further presses in that half second do not queue a second
    // close.
    closing_ = true;
    App::Audio()->PlaySound("button_press", 1, 1);
    App::Tool()->PulseScale(_Close.get(), 0, false);
    Ref<AdView> self(this);
    // The back key may destroy the view before the delay is over; the Ref then turns the call into
    // nothing.
    App::Tool()->DelayCall(0.5f, [self] { if (self) self->CloseView(); }, true);
}

void AdView::CloseView() {
    // With _LoopShow the button's running cycle only needs its flag set again; otherwise its show
    // routine has to be started anew.
    if (AdButton* button = _AdButton.get()) {
        if (button->_LoopShow) button->isShow = true;
        else button->StartRoutine(button->ShowRoutine(), "ShowRoutine");
    }
    // With the reference cleared, a second call cannot restart the button's cycle.
    _AdButton.reset();
    App::Tool()->EnableGestures(true);
    Destroy(gameObject());
    Resources::UnloadUnusedAssets();
    Resources::CollectGarbage();
}


}  // namespace dw
