#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 physics layers, one bit per layer.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    // What queries use when given no mask: every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << kIgnoreRaycastLayer)); }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1u << layer)) != 0;
    }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;

    // Layer names are shared by the whole process. Unnamed layers have the empty name.
    static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    static const std::string& LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
