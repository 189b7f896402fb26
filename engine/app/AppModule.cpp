/*
 * Small adapters that start, step and stop the window, screenshots, scripted input and session
 * recording, passing on the values in Engine::Options(), which Engine::Init must have stored
 * before the opening and starting ones run.
 */
#include "engine/app/detail/AppModule.h"

#include "engine/app/Engine.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/SessionRecorder.h"
#include "engine/core/ContentOverride.h"
#include "engine/core/Window.h"
#include "engine/render/detail/Screenshots.h"

namespace dw {

void AppModule::ApplyContentOverride() { ContentOverride::ApplyFromEnvironment(); }

void AppModule::OpenWindow() {
    const EngineOptions& o = Engine::Options();
    Window::Open({.headless = o.headless, .offscreen = o.offscreen, .width = o.width, .height = o.height});
}
void AppModule::CloseWindow() { Window::Close(); }

void AppModule::LoadScreenshots() { Screenshots::Load(Engine::Options().screenshots); }

void AppModule::StartScript() {
    // An empty path means no script was asked for, so nothing is started.
    if (!Engine::Options().script.empty()) ScriptRunner::StartFile(Engine::Options().script);
}

void AppModule::StartRecorder() {
    // Recording is optional in the same way: it starts when a file was named.
    if (!Engine::Options().record.empty()) SessionRecorder::Start(Engine::Options().record);
}

void AppModule::PlayScript() { ScriptRunner::Frame(); }
void AppModule::StopRecorder() { SessionRecorder::Stop(); }
void AppModule::ResetScript() { ScriptRunner::Reset(); }
void AppModule::ClearContentOverride() { ContentOverride::Clear(); }

}  // namespace dw
