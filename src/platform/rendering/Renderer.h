#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/resources/Material.h"

namespace engine {

// Draws its object's surface with one material per slot. The materials it is given are shared
// resources; `material()` / `materials()` hand out this renderer's own copies, made on first
// ask, so a change to them (a skin's texture, a tint) shows on this renderer only. Hidden while
// disabled. Copies made by Instantiate start from the shared materials.
class Renderer : public Component {
    ENGINE_TYPE(Renderer, Component)
public:
    // Slot 0, or null when there are no slots.
    Material* sharedMaterial() const;
    // Sets slot 0 (adding it if there are no slots) and drops that slot's own copy.
    void SetSharedMaterial(Material* material);
    const std::vector<Material*>& sharedMaterials() const { return sharedMaterials_; }
    // Replaces every slot and drops every own copy.
    void SetSharedMaterials(std::vector<Material*> materials);

    // This renderer's own copy of slot 0; null when slot 0 is empty or missing.
    Material* material();
    // Own copies of every slot (null for empty slots).
    std::vector<Material*> materials();
    // What a slot is drawn with: its own copy once one exists, else the shared material.
    Material* drawnMaterial(size_t slot) const;

private:
    friend struct RendererFields;
    Material* InstanceOf(size_t slot);
    std::vector<Material*> sharedMaterials_;
    std::vector<std::unique_ptr<Material>> instances_;  // by slot, made on demand
};

}  // namespace engine
