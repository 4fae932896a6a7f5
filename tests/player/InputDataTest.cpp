// The shared input data assets and the held-item record.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraInputData.h"
#include "player/InteractionInputData.h"
#include "player/MovementInputData.h"
#include "player/PickableData.h"

namespace {

// Checks that plain data objects return to an empty state. The three input assets are filled
// through their setters, which share a name with their getters, and then reset, with no engine
// involved. The held-item record needs a live engine, because it must also notice when the stored
// item's object is destroyed.
TEST(InputDataTest, ResetClearsTheVectorAndEveryFlag) {
    MovementInputData movement;
    movement.InputVectorX(0.3f);
    EXPECT_TRUE(movement.HasInput()) << "one axis is enough";
    // Back to zero, so that the next check depends on the vertical axis alone.
    movement.InputVectorX(0);
    movement.InputVectorY(-1);
    EXPECT_TRUE(movement.HasInput());
    movement.IsRunning(true);
    movement.IsCrouching(true);
    movement.CrouchClicked(true);
    movement.JumpClicked(true);
    movement.RunClicked(true);
    movement.RunReleased(true);
    movement.ResetInput();
    EXPECT_FALSE(movement.HasInput());
    // The flags are joined with or, so a single one left standing after the reset fails the check.
    EXPECT_FALSE(movement.IsRunning() || movement.IsCrouching() || movement.CrouchClicked() ||
                 movement.JumpClicked() || movement.RunClicked() || movement.RunReleased());

    CameraInputData look;
    look.InputVectorY(0.5f);
    look.IsZooming(true);
    look.ZoomClicked(true);
    look.ZoomReleased(true);
    look.ResetInput();
    EXPECT_EQ(look.InputVector(), engine::Vector2::zero());
    EXPECT_FALSE(look.IsZooming() || look.ZoomClicked() || look.ZoomReleased());

    InteractionInputData interaction;
    interaction.InteractedClicked(true);
    interaction.InteractedReleased(true);
    interaction.ResetInput();
    EXPECT_FALSE(interaction.InteractedClicked() || interaction.InteractedReleased());
}

TEST(PickableDataTest, RemembersOneItemUntilResetOrDestroyed) {
    engine::Engine engine;
    engine::GameObject& crate = engine.CreateObject("Crate");
    crate.AddComponent<engine::BoxCollider>();
    // Added before the Pickable, which looks for a body when it is created; the other object has
    // none and gets null.
    engine::Rigidbody& body = crate.AddComponent<engine::Rigidbody>();
    Pickable& item = crate.AddComponent<Pickable>();
    Pickable& other = engine.CreateObject("Other").AddComponent<Pickable>();
    EXPECT_EQ(item.Rigid(), &body) << "found on creation";
    EXPECT_EQ(other.Rigid(), nullptr);

    PickableData held;
    EXPECT_TRUE(held.IsEmpty());
    held.Pick();  // nothing stored: nothing to call
    held.PickableItem(&item);
    EXPECT_FALSE(held.IsEmpty());
    EXPECT_TRUE(held.IsSamePickable(&item));
    EXPECT_FALSE(held.IsSamePickable(&other));
    held.Pick();
    held.Hold();
    held.Release();
    held.ResetData();
    EXPECT_TRUE(held.IsEmpty());

    // Stored again, so that only the destruction can empty the record this time. Nothing calls
    // ResetData afterwards, so a plain comparison of the stored pointer with null would not be
    // enough.
    held.PickableItem(&item);
    engine.Destroy(crate);
    engine.Step();
    EXPECT_TRUE(held.IsEmpty()) << "the item's object no longer exists";
}

}  // namespace
