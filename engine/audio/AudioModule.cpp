/*
 * Ties audio into the engine's steps: registers the component and the clip loader, picks the null
 * output when headless and the device otherwise, then updates and closes it.
 */
#include "engine/audio/detail/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Platform.h"

namespace dw {

void AudioModule::Register() {
    DW_COMPONENTS(AudioSource);
    RegisterClipLoader();
}
void AudioModule::Open() {
    AudioOutput::Open(Platform::IsHeadless() ? AudioOutput::Backend::Null : AudioOutput::Backend::Device);
}
void AudioModule::Update() { AudioOutput::Update(); }
void AudioModule::Reset() { AudioOutput::Close(); }

}  // namespace dw
