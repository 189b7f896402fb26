#pragma once
// Internal: which object layers collide, as the Box2D filters of the fixtures
// see it. Layers 0..15 each own one of Box2D's 16 category bits; an object on
// any other layer number collides as layer 0 does. Game code uses
// CollisionLayers instead.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <box2d/box2d.h>
#include <nlohmann/json_fwd.hpp>

namespace dw::detail {

class LayerMatrix {
public:
    static constexpr int kLayers = 16;

    LayerMatrix() { Clear(); }

    // No names but "Default" (0); every pair collides.
    void Clear();
    // Names and kept-apart pairs from a settings "physics" object:
    //   "layers": {"Default": 0, "Ground": 8, ...}
    //   "ignoreLayerCollisions": [["Car", "Wheel"], ["UI", "*"], ...]
    // Starts from Clear(). Every problem (an unknown name, a number outside
    // 0..15, a malformed entry) is one error line naming `file` and the entry;
    // the rest still applies.
    void Load(const nlohmann::json& physics, const std::string& file);

    // The layer with this name, or -1.
    int Find(std::string_view name) const;
    const std::string& Name(int layer) const;  // "" for an unnamed or out-of-range layer
    bool Collide(int a, int b) const;          // layers outside 0..15 count as 0
    void SetCollide(int a, int b, bool collide);
    uint16_t MaskOf(int layer) const { return mask_[Index(layer)]; }

    // The filter for a fixture on an object of `layer`.
    b2Filter FilterFor(int layer) const {
        b2Filter f;
        const int i = Index(layer);
        f.categoryBits = uint16_t(1u << i);
        f.maskBits = mask_[i];
        f.groupIndex = 0;
        return f;
    }
    // Changes with every change of the matrix, so fixtures built before can tell.
    uint32_t version() const { return version_; }

    static int Index(int layer) { return layer >= 0 && layer < kLayers ? layer : 0; }

private:
    std::array<std::string, kLayers> names_;
    std::array<uint16_t, kLayers> mask_{};  // bit j of mask_[i]: layer i collides with layer j
    uint32_t version_ = 0;
};

}  // namespace dw::detail
