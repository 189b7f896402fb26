/*
 * Loads the icon of one promoted app and makes it clickable once the picture is there. The
 * placeholder references double as state: a remaining _Empty blocks the wiggle, and a remaining
 * _Loading blocks presses.
 */
#include "game/promotion/AiAdIcon.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/promotion/AiAdPanel.h"
#include "game/promotion/PromotionLinks.h"
#include "game/promotion/PromotionRequests.h"
#include "game/promotion/StoreColumn.h"
#include "game/services/MgrAudio.h"

namespace dw {
namespace {
constexpr int kAiIconSize = 82;  // virtual pixels
}

Routine AiAdIcon::LoadIconRoutine(AdUnitMessage unit) {
    // 1.
    unitMessage = unit;
    hasMessage = true;
    MgrData* data = App::Data();
    // AdUrl is read at this point, so the panel has to set it before it starts this routine.
    const std::string address = data ? data->TextureAddress(AdKind::AIAD, AiAdPanel::AdUrl, unit.iconName + ".png") : "";
    auto request = PromotionRequests::Picture(address);
    co_await request;
    std::string error;
    auto texture = PromotionRequests::TextureOf(*request, &error);

    // 2.
    if (texture) {
        // The placeholder references are handed over along with the picture, since Wiggle and
        // OnItemClicked test them afterwards.
        PromotionRequests::ShowIcon(*this, texture, kAiIconSize, _Empty, _Loading);
        Ref<AiAdIcon> self(this);
        UIEventListener::Get(gameObject())->onClick.Connect(this, [self](GameObject*) {
            if (self) self->OnItemClicked();
        });
        co_return;
    }

    // 3.
    App::LogWarning(error);
    ++retryCount;
    // Three retries follow the first attempt; the fourth failure leaves the icon without a click
    // handler.
    if (retryCount <= 3) StartRoutine(LoadIconRoutine(unit), "LoadIconRoutine");
}

void AiAdIcon::Wiggle() {
    if (_Empty) return;
    if (Animator* animator = GetComponent<Animator>()) animator->Play("Rotetion");
}

void AiAdIcon::OnItemClicked() {
    if (!hasMessage || _Loading) return;
    App::Audio()->PlaySound("button_press", 1, 1);
    // The store is determined at the time of the press, not when the icon was loaded.
    PromotionLinks::Open(StoreColumn::Link(unitMessage, StoreColumn::Current()), unitMessage.AppID);
}


}  // namespace dw
