// The component kinds of the core feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/Asset.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/BundleArchive.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/core/App.h"
#include "game/core/FadeScene.h"
#include "game/core/LogoPlayController.h"
#include "game/core/MgrBundle.h"
#include "game/core/MgrData.h"
#include "game/core/MgrLevel.h"
#include "game/core/MgrPrefab.h"
#include "game/core/MgrResource.h"
#include "game/core/MgrScene.h"
#include "game/core/SplashScreen.h"

namespace dw {

// Reached through the registrations table in GameWiring. A new core component needs its header
// included above and its class added to this list. MgrAudio, MgrTool and MgrLanguage are absent
// although App hands them out, as their headers belong to game/services.
void RegisterCoreComponents() {
    DW_COMPONENTS(App, MgrData, MgrResource, MgrBundle, MgrPrefab, MgrLevel, MgrScene, FadeScene, SplashScreen,
                  LogoPlayController);
}

}  // namespace dw
