// A mover dropped onto a pad the same way again and again lands where the pad is now: a change
// to the pad, to what lies on it or to the mover's own capsule shows at the next landing, though
// every cast of that landing starts and ends where the earlier ones did.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "CharacterWorld.h"
#include "platform/math/Mathf.h"

namespace engine::testing {
namespace {

constexpr Vector3 kHeld{0, 1.2f, 0};
constexpr Vector3 kDrop{0, -0.5f, 0};

// A pad whose top is at 1, and a mover dropped onto it from just above.
struct DroppedOnAPad {
    CharacterWorld world;
    BoxCollider& pad = world.Box("Pad", {0, 0.5f, 0}, {3, 1, 3});
    CharacterController& mover = world.Mover(kHeld);

    float Land() {
        mover.transform().SetPosition(kHeld);
        mover.Move(kDrop);
        return mover.transform().position().y;
    }
};

struct Change {
    const char* name;
    std::function<void(DroppedOnAPad&)> make;
    float landsAt;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

// Where the feet of a mover resting on the pad tilted `degrees` end up above its centre line.
float OnTheTiltedPad(float degrees) {
    const float tilt = std::cos(degrees * Mathf::Deg2Rad);
    const float sweep = 0.5f + 0.08f;  // the capsule's radius and skin
    return 0.5f + 0.5f / tilt + sweep / tilt - sweep;
}

class RepeatedSettleTest : public ::testing::TestWithParam<Change> {};

TEST_P(RepeatedSettleTest, LandsWhereThePadIsNow) {
    DroppedOnAPad scene;
    for (int i = 0; i < 3; ++i) ASSERT_NEAR(scene.Land(), 1, 0.01f);

    GetParam().make(scene);
    scene.world.engine.Step();  // moved colliders reach the physics world with the frame
    EXPECT_NEAR(scene.Land(), GetParam().landsAt, 0.01f);
    EXPECT_NEAR(scene.Land(), GetParam().landsAt, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RepeatedSettleTest,
    ::testing::Values(
        Change{"nothing", [](DroppedOnAPad&) {}, 1},
        Change{"the pad sinks", [](DroppedOnAPad& s) { s.pad.transform().SetPosition({0, 0.4f, 0}); }, 0.9f},
        Change{"the pad tilts",
               [](DroppedOnAPad& s) { s.pad.transform().SetRotation(Quaternion::Euler(0, 0, 20)); },
               OnTheTiltedPad(20)},
        Change{"the pad grows taller", [](DroppedOnAPad& s) { s.pad.SetSize({3, 1.2f, 3}); }, 1.1f},
        Change{"a new pad takes the old one's place",
               [](DroppedOnAPad& s) {
                   s.pad.SetEnabled(false);
                   s.world.Box("New pad", {0, 0.5f, 0}, {3, 1, 3});
               },
               1},
        Change{"a crate comes between", [](DroppedOnAPad& s) { s.world.Box("Crate", {0, 1.05f, 0}, {1, 0.1f, 1}); },
               1.1f},
        // The same centre with a shorter capsule: its bottom sits higher above the feet.
        Change{"the mover gets shorter", [](DroppedOnAPad& s) { s.mover.SetHeight(1.6f); }, 0.8f}),
    [](const ::testing::TestParamInfo<Change>& param) {
        std::string name = param.param.name;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
}  // namespace engine::testing
