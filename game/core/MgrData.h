#pragma once
// The hub's data manager: the digger configuration of this run, the body
// template carried into a level, and (for the free store flavours) the
// promotion caches.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "game/workshop/SaveCarInfo.h"

namespace dw {

class MgrData : public Component {
public:
    MgrData() { callbacks_ = 0; }

    std::unique_ptr<SaveCarInfo> C_SaveCarInfo;
    // The body template chosen on the level map; the level set-up instantiates it once and clears it.
    std::shared_ptr<Template> _Car;

    void Start() override;
    SaveCarInfo& CarInfo();
};

}  // namespace dw
