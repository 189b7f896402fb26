/*
 * Draws a number for the spot, turns it into a template and places a copy of it under the spot.
 * Draw shares its memory of used props with the scene's other spots, while PlaceRandom keeps what
 * it made in placed_, so a repeated call places nothing more.
 */
#include "game/gems/InitGem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/App.h"
#include "game/gems/SaveRandomInitGem.h"
#include "game/gems/TestGemsDestroy.h"

namespace dw {

int InitGem::Draw() {
    SaveRandomInitGem* memory = sc_SaveRandomInitGem.get();
    int n = Random::Range(0, kDrawCount);
    while (memory && memory->Contains(n)) n = Random::Range(0, kDrawCount);
    // Only props are remembered. If one spot draws 3, a later spot that draws 3 draws again, while
    // 12 can come up any number of times.
    if (n < kPropCount && memory) memory->randomValue.push_back(n);
    return n;
}

void InitGem::PlaceRandom() {
    if (placed_) return;
    if (!sc_SaveRandomInitGem)
        App::LogWarning("InitGem on \"" + name() + "\": no sc_SaveRandomInitGem; props may repeat in this scene");
    pick = Draw();

    const Template* chosen = nullptr;
    if (pick < kPropCount) {
        if (size_t(pick) < G_Props.size() && G_Props[size_t(pick)]) chosen = G_Props[size_t(pick)].get();
        else App::LogError("InitGem on \"" + name() + "\": G_Props has no template at " + std::to_string(pick) + "; the spot stays empty");
    } else {
        if (G_Gem) chosen = G_Gem.get();
        else App::LogError("InitGem on \"" + name() + "\": no G_Gem template; the spot stays empty");
    }
    if (!chosen || !chosen->root()) return;

    GameObject* made = Instantiate(chosen->root(), transform());
    made->transform()->setRotation(Quaternion::Identity());
    made->transform()->setPosition(transform()->position());
    placed_ = made;

    // OnClickGemsEvent::Start reads the glow from this spot, not from the ore, so it has to be
    // handed up here. The search includes inactive children.
    if (!Glod_Animator)
        if (const TestGemsDestroy* ore = made->GetComponentInChildren<TestGemsDestroy>(true)) Glod_Animator = ore->Glod_animator;
}

}  // namespace dw
