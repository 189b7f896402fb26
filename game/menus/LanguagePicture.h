#pragma once
// Shows one of two pictures by the player's language: `_Chinese` for Chinese,
// `_English` for every other language. The logo scene uses it so its wordmark
// is the same picture as the home page's title.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class LanguagePicture : public Component {
public:
    Ref<GameObject> _English, _Chinese;

    void Awake() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, _English, _Chinese);
    }
};

}  // namespace dw
