/*
 * Registers the scene's manager with the hub on Awake.
 */
#include "game/core/MgrScene.h"

#include "game/core/App.h"

namespace dw {

void MgrScene::Awake() { App::RegisterScene(this); }

}  // namespace dw
