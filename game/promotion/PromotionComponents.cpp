// The component kinds of the promotion feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "game/promotion/AdButton.h"
#include "game/promotion/AdItem.h"
#include "game/promotion/AdPoster.h"
#include "game/promotion/AdView.h"
#include "game/promotion/AdViewFit.h"
#include "game/promotion/AiAdIcon.h"
#include "game/promotion/AiAdPanel.h"
#include "game/promotion/FixAdView.h"
#include "game/promotion/PosterMove.h"

namespace dw {

// The list holds bare class names, so each kind needs its header included above. A new promotion
// component has to be added in both places: without its entry here, this function does not
// register its name.
void RegisterPromotionComponents() {
    DW_COMPONENTS(AdButton, AdView, AdViewFit, FixAdView, AdPoster, PosterMove, AdItem, AiAdPanel, AiAdIcon);
}

}  // namespace dw
