#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/BlockRecycler.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Component;
class Engine;
class GameObject;

// The scene objects of one name, as an engine's index by name lists them.
struct Namesakes {
    std::vector<GameObject*> objects;
    bool compactDue = false;  // an object freed since the last compaction may still be listed
};

// A named node of the scene: a transform, a layer, a tag, an active flag and its components.
// Objects are made and destroyed through the Engine.
class GameObject {
public:
    ENGINE_RECYCLED_ALLOCATION
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    // The names from the root down to this object, joined by '/': "Canvas/Panel/Title".
    std::string path() const;
    void SetName(std::string name);
    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Handle id() const { return id_; }
    Engine& engine() const { return *engine_; }
    // Template objects are copied by Instantiate; they never run hooks or show up in lookups.
    bool isTemplate() const { return isTemplate_; }
    bool isBeingDestroyed() const { return destroyRequested_; }

    Component& AddComponent(const TypeInfo& type);
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(T::StaticType()));
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Room for `count` components in all, for a builder that knows how many it will add.
    void ReserveComponents(size_t count) { components_.reserve(count); }
    // Room for `count` children in all, likewise.
    void ReserveChildren(size_t count) { transform_.children_.reserve(count); }

    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    void GetComponentsInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out) const;
    Component* GetComponentInParent(const TypeInfo& type, bool includeInactive) const;

private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& engine, std::string&& name, bool isTemplate);
    GameObject(Engine& engine, const std::string& name, bool isTemplate);

    Engine* engine_;
    Handle id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_;
    bool destroyRequested_ = false;
    bool ownedByScene_ = false;                      // made while a scene loaded: goes when the scene unloads
    Namesakes* namesakes_ = nullptr;  // its list in the engine's index by name
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (auto& component : components_) {
        if (component->type().IsA(T::StaticType())) result.push_back(static_cast<T*>(component.get()));
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    GetComponentsInChildren(T::StaticType(), includeInactive, found);
    std::vector<T*> result;
    result.reserve(found.size());
    for (Component* component : found) result.push_back(static_cast<T*>(component));
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    return static_cast<T*>(GetComponentInParent(T::StaticType(), includeInactive));
}

// Component's lookups forward to its object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

inline Transform& Component::transform() const { return gameObject_->transform(); }

}  // namespace engine
