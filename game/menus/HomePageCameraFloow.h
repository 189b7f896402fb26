#pragma once
// The home-page camera: follows the truck sideways, shows the title picture
// for the player's language, plays the home-page music, and leapfrogs the two
// background pieces ahead of the truck so the ground never ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class HomePageCameraFloow : public Component {
public:
    HomePageCameraFloow() { callbacks_ = kUpdate; }

    static constexpr float kPieceSpacing = 206;  // world units between pieces
    static constexpr float kLeapDistance = 200;  // world units behind the camera before a piece leaps

    Ref<GameObject> G_Car;
    Ref<GameObject> _EnglishTitle, _ChinaTitle;
    float F_OffestX = 0;                  // world units from the truck to the camera
    std::vector<Ref<GameObject>> G_Background;  // exactly two pieces
    int leapCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_Car, _EnglishTitle, _ChinaTitle, F_OffestX, G_Background, leapCount);
    }

private:
    void Leap(GameObject* piece);
    bool warnedPieces_ = false;
};

}  // namespace dw
