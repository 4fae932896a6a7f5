/*
 * Each tap sets the player's IsJumping and starts a routine that clears it after the wait. The
 * player is fetched again then, as it may be gone by that time.
 */
#include "player/DoubleClick.h"

#include "platform/scene/FieldCodecs.h"
#include "weapons/PlayerInput.h"

ENGINE_DEFINE_TYPE(DoubleClick, "DoubleClick") {
    type.Field("Player", &DoubleClick::Player);
    type.Operation("OnPointerClick", &DoubleClick::OnPointerClick);
}

void DoubleClick::OnPointerClick() {
    if (PlayerInput* player = Player.get(); player && !player->IsJumping) player->IsJumping = true;
    StartCoroutine(Jump());
}

engine::Routine DoubleClick::Jump() {
    co_await engine::WaitForSeconds{0.75f};
    if (PlayerInput* player = Player.get()) player->IsJumping = false;
}
