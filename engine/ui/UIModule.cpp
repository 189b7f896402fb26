/*
 * Connects the UI toolkit to the engine by registering its component kinds and draw pass, then
 * passing per-frame work on to the event system and the tweeners. It holds no state of its own;
 * Reset clears what the tweeners, the roots and the event system keep between frames.
 */
#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIDragObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/detail/UIModule.h"

namespace dw {

void UIModule::Register() {
    // Only concrete kinds are listed: the tweens appear one by one, while UITweener, which steps
    // them, does not.
    DW_COMPONENTS(UIRoot, UIPanel, UISprite, UITexture, UILabel, UIAnchor, UIScrollView, UIDragScrollView, UIDragObject,
                  UIEventListener, TweenPosition, TweenScale, TweenRotation, TweenAlpha);
    AddDrawPass();
}
void UIModule::ProcessEvents() { UIEventSystem::ProcessFrame(); }
void UIModule::StepTweeners() { UITweener::StepAll(); }

void UIModule::Reset() {
    // The calls clear shared static state, so they affect the whole UI and not one root.
    UITweener::ResetAll();
    UIRoot::ResetAll();
    UIEventSystem::Reset();
}

}  // namespace dw
