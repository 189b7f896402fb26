#pragma once
// The promotion's class-wide state in one record, shared by the corner button,
// the view and the top panel for the whole run and forgotten when the engine
// resets (GameWiring). The components' own names (AdView::_MaxNum,
// AiAdPanel::AdUrl, ...) refer into it.
#include <optional>
#include <string>
#include <vector>

#include "game/promotion/AdMessage.h"

namespace dw {

struct PromotionState {
    // The server base address in use: the settings' fallback until a button asks the server.
    std::optional<std::string> adUrlRoot;
    std::optional<AdMessage> message;
    int _MaxNum = 0;
    int _PosterMaxNum = 0;
    std::vector<int> RandomList;
    std::vector<int> RandomPosterList;
    std::string AdUrl;  // the top panel's server address

    static PromotionState& Get();
    static void Reset();
};

}  // namespace dw
