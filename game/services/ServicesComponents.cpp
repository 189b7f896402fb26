// The component kinds of the services feature, registered by name (see game/GameWiring.cpp).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "game/services/AE_Audio.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"
#include "game/services/MgrTool.h"

namespace dw {

void RegisterServicesComponents() {
    DW_COMPONENTS(MgrAudio, MgrLanguage, MgrTool, AE_Audio);
}

}  // namespace dw
