#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/TransformWatcher.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Placement of a scene object: local position, rotation and scale under an ordered parent.
// World values are composed from the parents when first read and kept until the object or one
// above it moves, turns, scales or changes parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        WorldChanged();
        if (watcher_) watcher_->PlacementChanged(TransformWatcher::Change::Position);
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        // The same bits again (as turning code often sets every frame) compose the same world
        // placements: nothing below needs composing again.
        if (std::memcmp(&rotation, &localRotation_, sizeof rotation) == 0) return;
        localRotation_ = rotation;
        WorldChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        WorldChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }

    Vector3 position() const { return World().position; }
    void SetPosition(Vector3 position);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    Vector3 lossyScale() const { return World().scale; }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(rotation()) * direction; }
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    // Turns forward toward a world point, keeping up toward `worldUp`.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless told not to. A null parent moves the object to the root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // A child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Counts the times this world placement was composed anew: equal counts mean an unchanged
    // world placement, so a copy made from it (a physics pose) can be kept.
    uint64_t worldVersion() const { return World().version; }

    // Followers (colliders and bodies in a physics world) each add one while they follow; every
    // change of a followed world placement is counted in FollowedPlacementChanges.
    void AddFollower() { ++followers_; }
    void RemoveFollower() { --followers_; }

    // One watcher at most (a widget's layout); null to stop watching.
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class GameObject;
    friend class Engine;
    std::vector<Transform*>& siblings();
    struct WorldPlacement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        uint64_t version = 0;
    };
    const WorldPlacement& World() const {
        if (worldStale_) ComposeWorld();
        return world_;
    }
    void ComposeWorld() const;
    // This object's world placement, and so that of everything below it, must be composed again.
    // Below a stale object everything is stale, so the walk stops at the first one.
    void WorldChanged() {
        if (!worldStale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    TransformWatcher* watcher_ = nullptr;
    uint32_t followers_ = 0;
    mutable WorldPlacement world_;
    mutable bool worldStale_ = true;
};

}  // namespace engine
