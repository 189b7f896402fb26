#include "game/core/FadeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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

void FadeScene::Begin(float startAlpha, float dir) {
    color = Color(1, 1, 1, startAlpha);
    direction = dir;
    texture = Texture::White();
}

void FadeScene::FadeOut() { GetOrCreate()->Begin(0, +1); }
void FadeScene::FadeIn() { GetOrCreate()->Begin(1, -1); }

void FadeScene::OnGUI() {
    color.a = Clamp01(color.a + direction * 3.0f * Time::deltaTime());
    if (texture) GUI::DrawTexture(Rect{0, 0, float(Screen::width()), float(Screen::height())}, texture, color);
}

}  // namespace dw
