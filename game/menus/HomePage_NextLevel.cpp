/*
 * Turns a press down into the truck's bounce and sound, then asks for the "assembly" scene.
 */
#include "game/menus/HomePage_NextLevel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrTool.h"

namespace dw {

void HomePage_NextLevel::OnPress(bool pressed) {
    if (!pressed) return;
    App::Tool()->BounceScale(gameObject(), 0, false);
    App::Audio()->Play("index_truck_press", false, 1, 1);
    App::Level()->LoadScene("assembly", 1, LoadMode::LoadingCacheStreamFadeAsync);
    // The collider is looked up on this object at press time; without one the scene is still
    // requested and nothing is switched off.
    if (CircleCollider2D* circle = GetComponent<CircleCollider2D>()) circle->setEnabled(false);
}

}  // namespace dw
