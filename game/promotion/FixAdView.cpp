/*
 * Sets the clip region of the panel on its own object, once on waking.
 */
#include "game/promotion/FixAdView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIPanel.h"
#include "game/core/App.h"

namespace dw {

void FixAdView::Awake() { Fit(); }

void FixAdView::Fit() {
    UIPanel* panel = GetComponent<UIPanel>();
    if (!panel) {
        App::LogWarning("FixAdView: \"" + name() + "\" has no UIPanel to fit");
        return;
    }
    const float width = float(Screen::width()), height = float(Screen::height());
    if (width <= 0 || height <= 0) return;
    // A 2048 x 1536 screen gives h = 768; with a title of 60 the window is 708 high around y =
    // -414, so it spans -60 to -768.
    const float h = height * 1024 / width;
    // The panel's rectangle is given by its centre.
    panel->setBaseClipRegion({0, -h * 0.5f - m_TitleHeight * 0.5f, 2000, h - m_TitleHeight});
}


}  // namespace dw
