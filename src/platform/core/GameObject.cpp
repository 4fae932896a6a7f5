/*
 * Applies changes to a scene object's name, layer and active flag, and finds components on it,
 * below it or above it. Renames, activation and added components go through the engine, while
 * layer changes are noted in LayerChanges. Tree lookups follow the transform links and match
 * subtypes through IsA.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/HierarchyChanges.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string&& name, bool isTemplate)
    : engine_(&engine), name_(std::move(name)), isTemplate_(isTemplate), transform_(*this) {}

GameObject::GameObject(Engine& engine, const std::string& name, bool isTemplate)
    : engine_(&engine), name_(name), isTemplate_(isTemplate), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) { engine_->Rename(*this, std::move(name)); }

// Setting the same layer again returns early, so no change is noted.
void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    LayerChanges::Note();
}

std::string GameObject::path() const {
    std::string joined = name_;
    for (const Transform* at = transform_.parent(); at; at = at->parent())
        joined = at->gameObject().name_ + "/" + joined;
    return joined;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Stored before the refresh, which is handed only the object and not the new value.
    activeSelf_ = active;
    engine_->RefreshActivation(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) { return engine_->AddComponentTo(*this, type); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    // A component marked destroyed can still be in the list, so it is skipped; the first match in
    // list order wins.
    for (auto& component : components_) {
        if (!component->destroyed_ && component->type().IsA(type)) return component.get();
    }
    return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // An inactive object ends the search for its whole subtree. Templates are exempt, so their
    // components can be found without asking for inactive ones.
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (Component* found = GetComponent(type)) return found;
    // Depth first: a match deep under the first child comes before one directly on the second.
    for (Transform* child : transform_.children_) {
        if (Component* found = child->gameObject().GetComponentInChildren(type, includeInactive)) return found;
    }
    return nullptr;
}

void GameObject::GetComponentsInChildren(const TypeInfo& type, bool includeInactive,
                                         std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (auto& component : components_) {
        // Appends without clearing `out`, which lets the recursion share one list, parents ahead
        // of their children.
        if (!component->destroyed_ && component->type().IsA(type)) out.push_back(component.get());
    }
    for (Transform* child : transform_.children_) {
        child->gameObject().GetComponentsInChildren(type, includeInactive, out);
    }
}

Component* GameObject::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
    for (const Transform* at = &transform_; at; at = at->parent_) {
        const GameObject& object = at->gameObject();
        // Moves on to the parent instead of giving up, since an inactive object may have an active
        // ancestor.
        if (!includeInactive && !object.activeInHierarchy_ && !object.isTemplate_) continue;
        if (Component* found = object.GetComponent(type)) return found;
    }
    return nullptr;
}

}  // namespace engine
