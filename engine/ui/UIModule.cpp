#include "engine/ui/UIModule.h"

#include <memory>

#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIDragObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIDrawPass.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace dw {
namespace {
// The frame hooks live in files nothing else names; these references keep them.
struct FrameParts {
    void (*events)();
    void (*tweens)();
    void (*draw)(DrawContext&);
};
[[gnu::used]] const FrameParts kFrameParts{&UIEventSystem::ProcessFrame, &UITweener::StepAll, &UIDrawPass::Draw};
}  // namespace

void KeepUIModule() {
    std::unique_ptr<Component> kinds[] = {
        std::make_unique<UIRoot>(),         std::make_unique<UIPanel>(),          std::make_unique<UISprite>(),
        std::make_unique<UITexture>(),      std::make_unique<UILabel>(),          std::make_unique<UIScrollView>(),
        std::make_unique<UIDragScrollView>(), std::make_unique<UIEventListener>(), std::make_unique<UIDragObject>(),
        std::make_unique<UIAnchor>(),       std::make_unique<TweenPosition>(),    std::make_unique<TweenScale>(),
        std::make_unique<TweenRotation>(),  std::make_unique<TweenAlpha>()};
    (void)kinds;
}

}  // namespace dw
