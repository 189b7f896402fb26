/*
 * Runs the screen fade as a small state machine: FadeOut and FadeIn set colours, starting alpha
 * and direction through Begin, and OnGUI then moves the alpha and draws the overlay. The single
 * overlay object sits in CoreState and is made by the first fade.
 */
#include "game/core/FadeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/core/CoreState.h"

namespace dw {
namespace {
Ref<FadeScene>& Slot() { return CoreState::Get().fade; }
}  // namespace

FadeScene* FadeScene::Instance() { return Slot().get(); }

FadeScene* FadeScene::GetOrCreate() {
    if (!Slot()) {
        GameObject* go = GameObject::Create("Fade Scene");
        Slot().reset(go->AddComponent<FadeScene>());
    }
    DontDestroyOnLoad(Slot()->gameObject());
    return Slot().get();
}

Color FadeScene::SceneColor() {
    const Camera* camera = Camera::main();
    if (!camera || camera->clearFlags != CameraClearFlags::SolidColor) return Color(1.0f, 0.957f, 0.839f, 1);
    Color c = camera->backgroundColor;
    // Forced opaque, since callers use this as a cover colour whatever alpha the camera's
    // background has.
    c.a = 1;
    return c;
}

void FadeScene::Begin(float startAlpha, float dir, Color cover, Color reveal) {
    coverColor = cover;
    revealColor = reveal;
    color = Color(cover.r, cover.g, cover.b, startAlpha);
    direction = dir;
    texture = Texture::White();
}

void FadeScene::FadeOut() {
    const Color scene = SceneColor();
    // Cover and reveal are the same, as the tint only changes while uncovering.
    GetOrCreate()->Begin(0, +1, scene, scene);
}

void FadeScene::FadeIn() {
    // Uncover from whatever covers the screen now, so the colour never jumps
    // while the screen is fully covered.
    const bool covered = Instance() && Instance()->color.a > 0;
    const Color cover = covered ? Instance()->color : SceneColor();
    GetOrCreate()->Begin(1, -1, cover, SceneColor());
}

void FadeScene::OnGUI() {
    // At 60 passes a second each step is 3/60 = 0.05, so 20 passes cross the whole range. The
    // clamp ends the fade; direction is left set.
    color.a = Clamp01(color.a + direction * 3.0f * Time::deltaTime());
    if (direction < 0) {
        // Alpha falls from 1 to 0: the tint walks from the cover to the new scene's colour.
        const float k = color.a;
        // With cover 0.2 and reveal 0.8, k = 1 gives 0.2, k = 0.5 gives 0.5 and k = 0 gives 0.8.
        color.r = revealColor.r + (coverColor.r - revealColor.r) * k;
        color.g = revealColor.g + (coverColor.g - revealColor.g) * k;
        color.b = revealColor.b + (coverColor.b - revealColor.b) * k;
    }
    if (texture) GUI::DrawTexture(Rect{0, 0, float(Screen::width()), float(Screen::height())}, texture, color);
}

}  // namespace dw
