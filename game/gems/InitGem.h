#pragma once
// A gem spot in a level. When the level is built it draws a number from 0 to
// 19: 0..9 place that decorative prop (each at most once per scene, remembered
// by the scene's SaveRandomInitGem), 10..19 place the gem ore. Numbers 10..19
// are never remembered, so once all ten props stand every further spot gets
// an ore, and the draw always ends.
//
// The placed object is a child of the spot, at the spot's position, upright.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace dw {

class SaveRandomInitGem;

class InitGem : public Component {
public:
    InitGem() { callbacks_ = 0; }

    static constexpr int kPropCount = 10;
    static constexpr int kDrawCount = 20;  // 0..9 a prop, 10..19 the ore

    std::shared_ptr<Template> G_Gem;                  // the gem ore
    std::vector<std::shared_ptr<Template>> G_Props;   // the ten props, 0..9
    // The glow of the ore placed here; filled from the ore's own glow when the scene leaves it empty.
    Ref<Animator> Glod_Animator;
    Ref<SaveRandomInitGem> sc_SaveRandomInitGem;
    int pick = -1;  // the number drawn for this spot

    void Awake() override { PlaceRandom(); }
    void PlaceRandom();

    // What PlaceRandom put here; nullptr before, or when its template was missing.
    GameObject* placed() const { return placed_.get(); }
    bool placedOre() const { return pick >= kPropCount; }

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_Gem, G_Props, Glod_Animator, sc_SaveRandomInitGem);
    }

private:
    int Draw();
    Ref<GameObject> placed_;
};

}  // namespace dw
