/*
 * Connects animation to the engine: registers the Animator component and the two asset loaders,
 * and forwards update and reset to Animator's static functions.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/detail/AnimModule.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

void AnimModule::Register() {
    DW_COMPONENTS(Animator);
    RegisterClipLoader();
    RegisterControllerLoader();
}
void AnimModule::Update() { Animator::UpdateAll(); }
void AnimModule::Reset() { Animator::ResetAll(); }

}  // namespace dw
