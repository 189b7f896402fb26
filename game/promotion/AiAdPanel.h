#pragma once
// The top promotion panel of a menu screen: three icons of the maker's other
// apps chosen by "AdTopConfig.json" (the game's own unit, or the general
// lists). It slides in once its three icons are assigned; the loaded icons
// then wiggle one after another for as long as the scene lasts. Without the
// network, a document or exactly three units it stays where content put it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/promotion/AiAdMessage.h"
#include "game/promotion/PromotionState.h"

namespace dw {

class AiAdIcon;
class TweenPosition;

class AiAdPanel : public Component {
public:
    AiAdPanel() { callbacks_ = 0; }

    // The server base address in use; set before the first request.
    static inline std::string& AdUrl = PromotionState::Get().AdUrl;

    Ref<GameObject> _Ad;
    std::vector<Ref<AiAdIcon>> _Icons;  // exactly three, left to right
    Ref<GameObject> _BG;                // a UI texture tinted by the document's BGColor
    std::optional<AiAdMessage> _AiAdMessage;
    Ref<TweenPosition> _TweenPosition;  // forward slides the panel in
    std::vector<int> appIds;
    std::vector<AdUnitMessage> UnitList;
    int MaxNum = 0;

    void Start() override;
    Routine AdTopShow();
    Routine IE_ShakeAni();

    template <class S> static void Reflect(S& s) {
        s.Field("_Ad", &AiAdPanel::_Ad);
        s.Field("_Icons", &AiAdPanel::_Icons);
        s.Field("_BG", &AiAdPanel::_BG);
        s.Field("_TweenPosition", &AiAdPanel::_TweenPosition);
    }
};

}  // namespace dw
