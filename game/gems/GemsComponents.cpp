// The component kinds of the gem feature, registered by name (see game/GameWiring.cpp).
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/gems/GemsAnimation.h"
#include "game/gems/GemsOreEvent.h"
#include "game/gems/GemsParticleInit.h"
#include "game/gems/InitGem.h"
#include "game/gems/OnClickGemsEvent.h"
#include "game/gems/SaveRandomInitGem.h"
#include "game/gems/TestGemsDestroy.h"

namespace dw {

void RegisterGemsComponents() {
    GemsOreEvent::RegisterProbeFacts();
    GemsAnimation::RegisterProbeFacts();
    DW_COMPONENTS(InitGem, SaveRandomInitGem, GemsParticleInit, TestGemsDestroy, GemsOreEvent, OnClickGemsEvent,
                  GemsAnimation);
}

}  // namespace dw
