// A tap on the auto-aim rig's jump area raises its jump flag for 0.75 s of game time.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/DoubleClick.h"
#include "weapons/PlayerInput.h"

namespace {

TEST(DoubleClickTest, ATapRaisesTheJumpFlagAndTheEarliestWaitClearsItInGameTime) {
    engine::Engine engine;
    PlayerInput& player = engine.CreateObject("Rig").AddComponent<PlayerInput>();
    player.SetEnabled(false);  // its own slow-motion rule would set the time scale
    DoubleClick& area = engine.CreateObject("Area").AddComponent<DoubleClick>();
    area.Player = &player;
    engine.clock().SetTimeScale(0.5f);  // 0.75 s of game time is 1.5 s of real time
    area.OnPointerClick();
    EXPECT_TRUE(player.IsJumping);
    for (int frame = 0; frame < 15; ++frame) engine.Step();
    area.OnPointerClick();  // already raised: stays raised, and another wait starts
    EXPECT_TRUE(player.IsJumping);
    for (int frame = 0; frame < 29; ++frame) engine.Step();
    EXPECT_TRUE(player.IsJumping);
    engine.Step();
    EXPECT_FALSE(player.IsJumping) << "the first tap's wait is over after 45 frames";
    player.IsJumping = true;
    for (int frame = 0; frame < 15; ++frame) engine.Step();
    EXPECT_FALSE(player.IsJumping) << "the second tap's wait clears it again";
}

}  // namespace
