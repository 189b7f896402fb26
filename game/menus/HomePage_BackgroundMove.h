#pragma once
// A trigger area on the home page that lays the next background piece when
// the truck's right wheel ("轮_R") rolls into it: piece n goes to x = n * 206.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace dw {

class HomePage_BackgroundMove : public Component {
public:
    HomePage_BackgroundMove() { callbacks_ = 0; }

    static constexpr float kPieceSpacing = 206;  // world units between pieces

    std::shared_ptr<Template> G_Background;
    int placedCount = 0;  // trigger entries so far (any collider)

    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_Background, placedCount);
    }
};

}  // namespace dw
