/*
 * Gives a scene component the pick-up interface, handing out its rigid body and leaving the three
 * callbacks empty.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "player/IPickable.h"

// An item that can be picked up; it reacts to nothing yet.
class Pickable : public engine::Component, public IPickable {
    ENGINE_TYPE(Pickable, engine::Component)
public:
    engine::Rigidbody* Rigid() const override { return rigid.get(); }
    void Rigid(engine::Rigidbody* body) override { rigid = body; }
    void OnPickUp() override {}
    void OnHold() override {}
    void OnRelease() override {}

protected:
    void Awake() override;

private:
    friend struct PickableFields;
    // Filled in Awake and replaceable through the setter; callers of Rigid() must allow for null.
    engine::Ref<engine::Rigidbody> rigid;
};
