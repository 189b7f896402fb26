// The component kinds of the menus feature, registered by name (see game/GameWiring.cpp).
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "game/menus/AppUIButton.h"
#include "game/menus/CenterRate.h"
#include "game/menus/ConfirmView.h"
#include "game/menus/ContactUs.h"
#include "game/menus/Home.h"
#include "game/menus/HomePageCameraFloow.h"
#include "game/menus/HomePageCarMoveController.h"
#include "game/menus/HomePage_BackgroundMove.h"
#include "game/menus/HomePage_NextLevel.h"
#include "game/menus/LanguagePicture.h"
#include "game/menus/LinkLabel.h"
#include "game/menus/NumLockView.h"
#include "game/menus/OnClickLevel.h"
#include "game/menus/PrivacyButton.h"
#include "game/menus/PrivacyPolicy.h"
#include "game/menus/PrivacyView.h"
#include "game/menus/QuitApp.h"
#include "game/menus/Rate.h"
#include "game/menus/SelectLevelCloudMove.h"
#include "game/menus/SelectLevelSceneMove.h"

namespace dw {

// Every class in the list needs its full definition at this point, hence the long run of menu
// includes; a new menu component needs both its header and its name here. The component headers
// only forward-declare some types that their Ref fields point to, such as UILabel, Transform and
// PolygonCollider2D, and the engine includes above supply those definitions. MenuLinks, MenusState
// and OpenInfoView have no entry because none of them is a Component.
void RegisterMenusComponents() {
    DW_COMPONENTS(Home, AppUIButton, HomePageCameraFloow, HomePageCarMoveController, HomePage_BackgroundMove,
                  HomePage_NextLevel, SelectLevelCloudMove, SelectLevelSceneMove, OnClickLevel, QuitApp, ConfirmView,
                  Rate, CenterRate, PrivacyButton, PrivacyView, PrivacyPolicy, ContactUs, LinkLabel, NumLockView,
                  LanguagePicture);
}

}  // namespace dw
