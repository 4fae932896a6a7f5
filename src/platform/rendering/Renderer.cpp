/*
 * Keeps a renderer's material slots and makes private copies of them on demand. sharedMaterials_
 * decides how many slots there are; instances_ follows it by index, may be shorter, and holds null
 * until InstanceOf copies a slot. The setters drop a copy together with the shared material it
 * came from, so drawnMaterial falls back to the new one.
 */
#include "platform/rendering/Renderer.h"

#include "platform/resources/Material.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

struct RendererFields {
    static void Declare(TypeBuilder<Renderer>& type) { type.Field("materials", &Renderer::sharedMaterials_); }
};

ENGINE_DEFINE_TYPE(Renderer, "Renderer") { RendererFields::Declare(type); }

Material* Renderer::sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0]; }

void Renderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials_.empty()) sharedMaterials_.push_back(nullptr);
    sharedMaterials_[0] = material;
    // This destroys the copy, so a pointer that material() returned earlier is no longer valid.
    if (!instances_.empty()) instances_[0].reset();
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) {
    sharedMaterials_ = std::move(materials);
    instances_.clear();
}

Material* Renderer::material() { return sharedMaterials_.empty() ? nullptr : InstanceOf(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> result;
    result.reserve(sharedMaterials_.size());
    for (size_t slot = 0; slot < sharedMaterials_.size(); ++slot) result.push_back(InstanceOf(slot));
    return result;
}

Material* Renderer::drawnMaterial(size_t slot) const {
    if (slot >= sharedMaterials_.size()) return nullptr;
    if (slot < instances_.size() && instances_[slot]) return instances_[slot].get();
    return sharedMaterials_[slot];
}

Material* Renderer::InstanceOf(size_t slot) {
    const Material* shared = sharedMaterials_[slot];
    if (!shared) return nullptr;
    // Growing the vector moves the owning pointers, not the materials, so copies already handed
    // out keep their addresses.
    if (instances_.size() < sharedMaterials_.size()) instances_.resize(sharedMaterials_.size());
    std::unique_ptr<Material>& instance = instances_[slot];
    if (!instance) {
        instance = std::make_unique<Material>(*shared);
        instance->SetName(shared->name() + " (Instance)");
    }
    return instance.get();
}

}  // namespace engine
