#pragma once
// A diagnostic for content authors: writes which of the first seven layer
// bits its `layer` value has when it starts, and answers HasLayer.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dw {

enum class LayerMark { Layer1, Layer2, Layer3, Layer4, Layer5, Layer6, Layer7, Layer8, Layer9, Layer10 };

class MyWdsCompoment : public Component {
public:
    MyWdsCompoment() { callbacks_ = 0; }

    // Read as a number whose bits are the layers (content may write any number, not only one name).
    LayerMark layer = LayerMark::Layer1;

    void Start() override { LogLayers(); }
    void LogLayers();
    // Whether bit `n` (0 = Layer1) of the value is set.
    bool HasLayer(int n) const;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, layer);
        DW_METHODS(s, LogLayers);
    }
};

}  // namespace dw

DW_ENUM_NAMES(dw::LayerMark, "Layer1", "Layer2", "Layer3", "Layer4", "Layer5", "Layer6", "Layer7", "Layer8", "Layer9", "Layer10")
