/*
 * Gives the engine one entry point per phase of rendering support: component and loader
 * registration, the per-frame particle and visibility steps, and a reset. Each method just
 * forwards to the code that owns the state.
 */
#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GUIInput.h"
#include "engine/render/detail/RenderModule.h"
#include "engine/render/detail/RendererVisibility.h"

namespace dw {

void RenderModule::Register() {
    DW_COMPONENTS(Camera, SpriteRenderer, MeshFilter, MeshRenderer, ParticleSystem, TextLabel);
    RegisterPictureLoaders();
}
// After Update and the routines, so that a Play() from game code this frame emits this frame.
void RenderModule::SimulateParticles() { ParticleSystem::SimulateAll(Time::deltaTime()); }
void RenderModule::UpdateVisibility() { RendererVisibility::Update(); }

// Returns the shared GUI pointer state to its defaults along with the rest, so a button held
// before does not count as down after.
void RenderModule::Reset() {
    RendererVisibility::Reset();
    GUI::Reset();
    GUIInput::Reset();
    ResetAtlases();
    ResetFonts();
    ResetFrame();
}

}  // namespace dw
