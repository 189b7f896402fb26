/*
 * Forwards the platform module's entries to the content override, the script runner and the
 * session recorder. The script and the recorder start only when their option is not empty, so
 * Engine::Options() must be filled in before StartScript and StartRecorder run.
 */
#include "engine/platform/detail/PlatformModule.h"

#include "engine/platform/ContentOverride.h"
#include "engine/platform/Engine.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/SessionRecorder.h"

namespace dw {

void PlatformModule::ApplyContentOverride() { ContentOverride::ApplyFromEnvironment(); }

void PlatformModule::StartScript() {
    if (!Engine::Options().script.empty()) ScriptRunner::StartFile(Engine::Options().script);
}

void PlatformModule::StartRecorder() {
    if (!Engine::Options().record.empty()) SessionRecorder::Start(Engine::Options().record);
}

void PlatformModule::PlayScript() { ScriptRunner::Frame(); }
void PlatformModule::StopRecorder() { SessionRecorder::Stop(); }
void PlatformModule::ResetScript() { ScriptRunner::Reset(); }
void PlatformModule::ClearContentOverride() { ContentOverride::Clear(); }

}  // namespace dw
