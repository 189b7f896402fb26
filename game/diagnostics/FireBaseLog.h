#pragma once
// Marks entering and leaving the scene it sits in as analytics events.
#include "engine/core/Component.h"

namespace dw {

class FireBaseLog : public Component {
public:
    FireBaseLog() { callbacks_ = 0; }
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace dw
