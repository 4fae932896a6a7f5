/*
 * Keeps one table of layer names for the process and searches it by name or indexes it by number.
 * Lookups that find nothing return -1 or an empty name, while naming a layer out of range throws.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> initial;
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold the empty name, so without this check an empty query would match one, at
    // first layer 3.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[size_t(layer)] == name) return layer;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    // Refers into the table itself, so a later SetLayerName for this layer changes what the caller
    // sees.
    return LayerNames()[size_t(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer " + std::to_string(layer) + " is not 0..31");
    LayerNames()[size_t(layer)] = std::move(name);
}

}  // namespace engine
