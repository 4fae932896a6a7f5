#pragma once
#include "platform/core/Ref.h"
#include "platform/resources/DataAsset.h"
#include "player/Pickable.h"

// Remembers the item a first-person player holds. A reference to a destroyed item reads empty.
class PickableData : public engine::DataAsset {
    ENGINE_TYPE(PickableData, engine::DataAsset)
public:
    Pickable* PickableItem() const { return pickable.get(); }
    void PickableItem(Pickable* item) { pickable = item; }

    bool IsEmpty() const { return !pickable; }
    bool IsSamePickable(const Pickable* _pickable) const { return _pickable && pickable.get() == _pickable; }
    // These three need an item stored; without one they do nothing.
    void Pick();
    void Hold();
    void Release();
    void ResetData() { pickable.reset(); }

private:
    engine::Ref<Pickable> pickable;
};
