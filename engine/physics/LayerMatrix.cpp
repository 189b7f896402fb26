/*
 * Keeps the table of which layers collide, as one 16-bit mask per layer, and fills it from the
 * settings. Load starts from a table where every pair collides, reads the names, and only then the
 * pairs to keep apart, since those are looked up by name through Find. Pairs change through
 * SetCollide, which keeps the table symmetric and raises version_, the number that tells fixtures
 * their filter is out of date.
 */
#include "engine/physics/LayerMatrix.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace dw::detail {

namespace {
const std::string kNoName;
constexpr uint16_t kEveryLayer = 0xFFFF;
}  // namespace

void LayerMatrix::Clear() {
    names_.fill("");
    names_[0] = "Default";
    mask_.fill(kEveryLayer);
    // Raised, not set back to 0, so fixtures filtered under the old table still see a difference.
    ++version_;
}

int LayerMatrix::Find(std::string_view name) const {
    for (int i = 0; i < kLayers; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

const std::string& LayerMatrix::Name(int layer) const {
    return layer >= 0 && layer < kLayers ? names_[layer] : kNoName;
}

bool LayerMatrix::Collide(int a, int b) const { return (mask_[Index(a)] >> Index(b)) & 1u; }

// Writes both halves of the table, so that Collide(a, b) equals Collide(b, a): parting 8 and 9
// clears bit 9 of mask_[8] and bit 8 of mask_[9]. A call that changes nothing leaves version_
// alone, so no filter goes stale for it.
void LayerMatrix::SetCollide(int a, int b, bool collide) {
    const int i = Index(a), j = Index(b);
    if (Collide(i, j) == collide) return;
    if (collide) {
        mask_[i] |= uint16_t(1u << j);
        mask_[j] |= uint16_t(1u << i);
    } else {
        mask_[i] &= uint16_t(~(1u << j));
        mask_[j] &= uint16_t(~(1u << i));
    }
    ++version_;
}

void LayerMatrix::Load(const nlohmann::json& physics, const std::string& file) {
    Clear();
    if (!physics.is_object()) return;
    const std::string where = file + ": physics.";

    if (auto it = physics.find("layers"); it != physics.end()) {
        if (!it->is_object()) {
            Log::Error(where + "layers must map layer names to numbers 0 to 15; only \"Default\" (0) is named");
        } else {
            for (const auto& [name, number] : it->items()) {
                const std::string entry = where + "layers." + name;
                if (name.empty() || name == "*") {
                    Log::Error(where + "layers: \"" + name + "\" cannot name a layer; skipped");
                    continue;
                }
                // The type is tested first, as get would throw on a string, and the range at 64
                // bits: 4294967296 cut down to int would pass as layer 0.
                if (!number.is_number_integer() || number.get<int64_t>() < 0 || number.get<int64_t>() >= kLayers) {
                    Log::Error(entry + " must be a whole number from 0 to 15 (Box2D has 16 collision categories), not " +
                               number.dump() + "; skipped");
                    continue;
                }
                const int layer = int(number.get<int64_t>());
                // Refuses both "Default": 3 and "Ground": 0.
                if ((layer == 0) != (name == "Default")) {
                    Log::Error(entry + ": \"Default\" is layer 0 and only it; skipped");
                    continue;
                }
                // nlohmann::json walks an object's keys in sorted order, so of two names for one
                // layer the one that sorts first is kept, wherever it stands in the file.
                if (!names_[layer].empty() && names_[layer] != name) {
                    Log::Error(entry + ": layer " + std::to_string(layer) + " is already \"" + names_[layer] + "\"; skipped");
                    continue;
                }
                names_[layer] = name;
            }
        }
    }

    auto it = physics.find("ignoreLayerCollisions");
    if (it == physics.end()) return;
    if (!it->is_array()) {
        Log::Error(where + "ignoreLayerCollisions must be a list of [layer, layer] pairs; every layer collides with every other");
        return;
    }
    std::set<std::string> reported;
    // A name, or "*" for every layer: the layers it stands for as a bit set; 0 when unknown.
    auto layersOf = [&](const nlohmann::json& v, const std::string& entry) -> uint16_t {
        if (!v.is_string()) {
            Log::Error(entry + ": expected a layer name, got " + v.dump() + "; the pair is skipped");
            return 0;
        }
        const std::string name = v.get<std::string>();
        if (name == "*") return kEveryLayer;
        const int layer = Find(name);
        if (layer >= 0) return uint16_t(1u << layer);
        if (reported.insert(name).second) {
            std::string known;
            for (const auto& n : names_)
                if (!n.empty()) known += (known.empty() ? "" : ", ") + n;
            Log::Error(entry + ": no layer is named \"" + name + "\" (named: " + known + "); its pairs keep colliding");
        }
        return 0;
    };
    for (size_t k = 0; k < it->size(); ++k) {
        const auto& pair = (*it)[k];
        const std::string entry = where + "ignoreLayerCollisions[" + std::to_string(k) + "]";
        if (!pair.is_array() || pair.size() != 2) {
            Log::Error(entry + " must be a pair of layer names, like [\"Car\", \"Wheel\"]; skipped");
            continue;
        }
        const uint16_t a = layersOf(pair[0], entry), b = layersOf(pair[1], entry);
        // With "UI" on layer 5, ["UI", "*"] gives a = 0x20 and b = 0xFFFF and parts layer 5 from
        // all 16 layers, itself included. An unknown name gives 0 and so parts nothing.
        for (int i = 0; i < kLayers; ++i)
            for (int j = 0; j < kLayers; ++j)
                if (((a >> i) & 1u) && ((b >> j) & 1u)) SetCollide(i, j, false);
    }
}

}  // namespace dw::detail
