/*
 * Registers the pickable item with the engine and, on waking, points it at the rigid body found
 * through its own component lookup.
 */
#include "player/Pickable.h"

#include "platform/scene/FieldCodecs.h"

struct PickableFields {
    static void Declare(engine::TypeBuilder<Pickable>& type) {
        type.Field("rigid", &Pickable::rigid);
        type.Operation("OnPickUp", &Pickable::OnPickUp)
            .Operation("OnHold", &Pickable::OnHold)
            .Operation("OnRelease", &Pickable::OnRelease);
    }
};

ENGINE_DEFINE_TYPE(Pickable, "Pickable") { PickableFields::Declare(type); }

void Pickable::Awake() { rigid = GetComponent<engine::Rigidbody>(); }
