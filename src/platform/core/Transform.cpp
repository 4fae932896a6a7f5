/*
 * Derives world placements from local ones and keeps the parent and child lists in step.
 * World-space setters convert their value through the parent and store it as a local one.
 * MarkSubtreeStale flags a placement as outdated, and ComposeWorld rebuilds it and clears the
 * flag. Changes of parent and of sibling order are also noted in counters shared by all engines,
 * which tell others when to look again.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/HierarchyChanges.h"
#include "platform/core/StructureChanges.h"

namespace engine {
namespace {

// Zero gives zero instead of infinity, so an axis scaled to 0 maps back to 0: dividing (4, 2, 6)
// by (2, 0, 3) gives (2, 0, 2).
float SafeInverse(float value) { return value == 0 ? 0 : 1 / value; }

Vector3 Divide(Vector3 value, Vector3 by) {
    return {value.x * SafeInverse(by.x), value.y * SafeInverse(by.y), value.z * SafeInverse(by.z)};
}

}  // namespace

void Transform::ComposeWorld() const {
    ++world_.version;
    if (!parent_) {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    } else {
        const WorldPlacement& above = parent_->World();
        // The local position is scaled, turned, then moved: under an unturned parent at (10, 0, 0)
        // with scale 2, local (1, 0, 0) lands at (12, 0, 0).
        world_.position = above.position + above.rotation * Vector3::Scale(above.scale, localPosition_);
        world_.rotation = above.rotation * localRotation_;
        // Scales multiply axis by axis without regard to rotation, so a turned child of an
        // unevenly scaled parent gets no shear.
        world_.scale = Vector3::Scale(above.scale, localScale_);
    }
    worldStale_ = false;
}

void Transform::MarkSubtreeStale() {
    worldStale_ = true;
    // Every change of this world placement passes here: a composed placement has composed ones
    // above it, so a change at or above it reaches it before any stale one stops the walk.
    if (followers_) FollowedPlacementChanges::Note();
    for (Transform* child : children_) child->WorldChanged();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 point) const { return position() + TransformVector(point); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const { return InverseTransformVector(point - position()); }

Vector3 Transform::TransformVector(Vector3 vector) const { return rotation() * Vector3::Scale(lossyScale(), vector); }

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    // Undoes TransformVector in reverse order, first the turn and then the scale.
    return Divide(Quaternion::Inverse(rotation()) * vector, lossyScale());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self) {
        // A turn multiplied on the right is about the object's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - position();
    // A squared length of 1e-10 is a distance of 1e-5; any closer there is no usable direction,
    // and the rotation is left as it is.
    if (direction.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Debug::LogError("Cannot parent '" + owner_->name() + "' under itself or its own child.");
        return;
    }
    // Read before parent_ changes, since these values derive from the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // siblings() picks its list by parent_, so the removal has to come before the assignment and
    // the insertion after it.
    std::erase(siblings(), this);
    parent_ = parent;
    siblings().push_back(this);
    // This also moves StructureChanges::revision(), which adds both counts.
    HierarchyChanges::Note();
    WorldChanged();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Under a parent of world scale 2, a world scale of 3 becomes a local 1.5.
        SetLocalScale(parent_ ? Divide(worldScale, parent_->lossyScale()) : worldScale);
    }
    // The watcher and the activation refresh come last, when the lists and the placement are
    // final.
    if (watcher_) watcher_->PlacementChanged(TransformWatcher::Change::Parent);
    owner_->engine().RefreshActivation(*owner_);
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[size_t(index)];
}

std::vector<Transform*>& Transform::siblings() {
    return parent_ ? parent_->children_ : owner_->engine().rootsFor(*owner_);
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->siblings();
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    std::erase(list, this);
    // Counted after the removal, so it is the end position: moving A to 2 in A, B, C leaves B, C
    // and gives B, C, A. A negative or too large index also means the end.
    const int last = int(list.size());
    const int at = index < 0 || index > last ? last : index;
    list.insert(list.begin() + at, this);
    StructureChanges::Note();
}

// Goes down one name at a time, taking the first matching child, and does not go back: with two
// children "Arm", "Arm/Hand" is looked for only under the first. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace engine
