#pragma once
// A level button on the map: pressing it plays the hill and its dinosaur's
// voice, locks every level button, loads the digger the child built and then
// the level scene named in `LevelName`.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class PolygonCollider2D;

class OnClickLevel : public Component, public UIEventHandler {
public:
    OnClickLevel() { callbacks_ = 0; }

    std::string LevelName;
    // The touch areas of all level buttons on the map.
    std::vector<Ref<PolygonCollider2D>> LevelPolygonCollider2D;

    // Acts on the press down only.
    void OnPress(bool pressed) override;
    // The dinosaur voice of a level; nothing for a level without one.
    static void PlayLevelVoice(const std::string& levelName);
    // The voice clip of a level; empty when it has none.
    static std::string LevelVoice(const std::string& levelName);

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, LevelName, LevelPolygonCollider2D);
    }

private:
    Routine EnterLevelRoutine();
    void UnlockMap();

    Connection loadFailed_;
};

}  // namespace dw
