/*
 * Passes pick, hold and release calls on to the stored item's callbacks. The reference stays as it
 * is, so Release does not empty it; ResetData does.
 */
#include "player/PickableData.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(PickableData, "PickableData") {
    type.Operation("Pick", &PickableData::Pick)
        .Operation("Hold", &PickableData::Hold)
        .Operation("Release", &PickableData::Release)
        .Operation("ResetData", &PickableData::ResetData);
}

void PickableData::Pick() {
    if (Pickable* item = pickable.get()) item->OnPickUp();
}

void PickableData::Hold() {
    if (Pickable* item = pickable.get()) item->OnHold();
}

void PickableData::Release() {
    if (Pickable* item = pickable.get()) item->OnRelease();
}
