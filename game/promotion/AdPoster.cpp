/*
 * Fills one poster with its picture and turns it into a store button. The item is remembered
 * first, then the picture is requested, and only a successful load removes the placeholder objects
 * and connects the click handler. A drag goes to the PosterMove found on the parent object at
 * start, so a poster without such a parent ignores drags.
 */
#include "game/promotion/AdPoster.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UITexture.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/promotion/AdView.h"
#include "game/promotion/PosterMove.h"
#include "game/promotion/PromotionLinks.h"
#include "game/promotion/PromotionRequests.h"
#include "game/promotion/StoreColumn.h"
#include "game/services/MgrAudio.h"

namespace dw {
namespace {
constexpr int kPosterWidth = 556, kPosterHeight = 268;  // design units of the view
constexpr float kNudgeDrag = 20;                       // screen pixels
}  // namespace

void AdPoster::Start() {
    if (GameObject* parent = gameObject()->parentObject()) posterMove.reset(parent->GetComponent<PosterMove>());
}

Routine AdPoster::LoadPosterRoutine(AdItemMessage item) {
    itemMessage = item;
    hasMessage = true;
    MgrData* data = App::Data();
    const std::string address = data ? data->TextureAddress(AdKind::AD, AdView::AdUrlRoot(), item.BigAdTexName + ".jpg") : "";
    auto request = PromotionRequests::Picture(address);
    co_await request;
    std::string error;
    if (auto texture = PromotionRequests::TextureOf(*request, &error)) {
        if (UITexture* shown = GetComponent<UITexture>()) {
            shown->mainTexture = texture;
            shown->width = kPosterWidth;
            shown->height = kPosterHeight;
        }
        Destroy(_Empty.get());
        Destroy(_Loading.get());
        _Empty.reset();
        _Loading.reset();
        // The handler can outlive the poster, so it holds a Ref and tests it instead of using a
        // bare this.
        Ref<AdPoster> self(this);
        UIEventListener::Get(gameObject())->onClick.Connect(this, [self](GameObject*) {
            if (self) self->OnItemClicked();
        });
        co_return;
    }
    App::LogWarning(error);
    ++retryCount;
    // The count rises before the test, so failures one to three each start another load and the
    // fourth ends it: four requests at most.
    if (retryCount <= 3) StartRoutine(LoadPosterRoutine(item), "LoadPosterRoutine");
}

void AdPoster::OnDrag(Vector2 deltaPx) {
    PosterMove* carousel = posterMove.get();
    // Leaving here during a slide also keeps Nudge from resetting the carousel's automatic timer.
    if (!carousel || carousel->isMove) return;
    // Dragging right gives direction -1, which makes the posters follow the finger to the right.
    if (deltaPx.x > kNudgeDrag) carousel->Nudge(-1);
    else if (deltaPx.x < -kNudgeDrag) carousel->Nudge(1);
}

void AdPoster::OnItemClicked() {
    if (!hasMessage || _Loading) return;
    App::Audio()->PlaySound("button_press", 1, 1);
    PromotionLinks::Open(StoreColumn::Link(itemMessage, StoreColumn::Current()), itemMessage.AppID);
}


}  // namespace dw
