#pragma once
// Ends the workshop once the tool is on: lets the finished demo digger drop,
// records the two wheels from the sprites they show and opens the level map,
// when the tool slot sets Workshop().isStartCoroutine (WorkshopState.h).
#include <vector>

#include "engine/core/Component.h"

namespace dw {

class WaitTimeAni : public Component {
public:
    // The demo digger's wheel objects: [0] left, [1] right.
    std::vector<Ref<GameObject>> G_Wheels;

    void Awake() override;
    void Update() override;

    template <class S> static void Reflect(S& s) { s.Field("G_Wheels", &WaitTimeAni::G_Wheels); }

private:
    Routine ExitWorkshopRoutine();
    void RecordWheels();
};

}  // namespace dw
