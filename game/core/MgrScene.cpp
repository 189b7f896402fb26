#include "game/core/MgrScene.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/App.h"

namespace dw {

void MgrScene::Awake() { App::RegisterScene(this); }

}  // namespace dw
