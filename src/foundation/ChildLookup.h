#pragma once
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/StructureChanges.h"

// GetComponentInChildren<T> for code that asks about the same object every frame: the search is
// made again only once the object asked about, or anything a lookup can see, has changed.
template <class T>
class ChildLookup {
public:
    T* Find(const engine::GameObject* object, bool includeInactive) {
        const uint64_t revision = engine::StructureChanges::revision();
        if (!known_ || revision != revision_ || object != object_ || includeInactive != includeInactive_) {
            found_ = object ? object->GetComponentInChildren<T>(includeInactive) : nullptr;
            known_ = true;
            revision_ = revision;
            object_ = object;
            includeInactive_ = includeInactive;
        }
        return found_;
    }

private:
    // Objects and components are freed only after a change the revision counts, so these stay
    // valid while it stands still.
    const engine::GameObject* object_ = nullptr;
    T* found_ = nullptr;
    uint64_t revision_ = 0;
    bool includeInactive_ = false;
    bool known_ = false;
};
