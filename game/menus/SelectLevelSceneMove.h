#pragma once
// Drags the level map sideways with the finger: the row of level buttons
// moves with it and the mountains behind move slower (parallax). Released
// past either end, both layers spring back in 0.5 s. A drag that starts while
// they spring back stops the spring-back and is otherwise ignored.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace dw {

class SelectLevelSceneMove : public Component {
public:
    SelectLevelSceneMove() { callbacks_ = 0; }

    static constexpr float kLevelsPerPixel = 0.026f;     // world units per screen pixel of drag
    static constexpr float kMountainsPerPixel = 0.01f;   // world units per screen pixel of drag
    static constexpr float kSpringSeconds = 0.5f;

    Ref<GameObject> G_Levels;     // carries a TweenPosition
    Ref<GameObject> G_Mountains;  // carries a TweenPosition
    Ref<Transform> T_Right, T_Left;
    Vector3 scratchPosition;
    float leftLimit = 0;        // world x of G_Levels beyond which the map springs back
    int limitRecorded = 0;      // 1 once levelsLimitX / mountainsLimitX hold the left end
    float levelsLimitX = 0;     // local x
    float mountainsLimitX = 0;  // local x

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Positions and delta in screen pixels.
    void OnDragMove(int finger, Vector2 position, Vector2 delta);
    void OnDragEnd();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_Levels, G_Mountains, T_Right, T_Left);
    }

private:
    bool IsSpringing() const;
    void SpringTo(float levelsX, float mountainsX);

    Connection dragMove_, fingerUp_;
};

}  // namespace dw
