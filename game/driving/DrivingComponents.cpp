// The component kinds of the driving feature, registered by name (see game/GameWiring.cpp).
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/driving/AddSpeedCollider.h"
#include "game/driving/CameraFollow.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/PlayerJumpAni.h"
#include "game/driving/PlayerMineAudio.h"
#include "game/driving/SmothFllowCar.h"
#include "game/driving/WheelsCollder2DEvent.h"

namespace dw {

void RegisterDrivingComponents() {
    DiggerMove::RegisterProbeFacts();
    DW_COMPONENTS(DiggerMove, CameraFollow, SmothFllowCar, PlayerJumpAni, PlayerMineAudio, AddSpeedCollider,
                  WheelsCollder2DEvent);
}

}  // namespace dw
