#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/physics/Collider.h"

namespace engine {

class RememberedMove;

// Where the latest move touched something.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (uint8_t(flags) & uint8_t(flag)) != 0; }

// A kinematic character mover: an upright capsule (height end to end, radius, centre in its
// object's frame) that moves only when told to. A move slides along what it hits, climbs steps
// up to stepOffset and walks up slopes up to slopeLimit degrees; steeper slopes act as walls.
// It keeps skinWidth of air between its capsule and what it touches. Its capsule is a collider
// like any other: rays, casts, overlaps and bodies find it, and it sets off triggers.
class CharacterController : public Collider {
    ENGINE_TYPE(CharacterController, Collider)
public:
    CharacterController();
    ~CharacterController() override;

    float height() const { return height_; }
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width; }
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset; }

    // Moves the object by `motion` (world units), stopping at and sliding along what is in the
    // way. Does nothing while the mover is disabled or its object inactive.
    CollisionFlags Move(Vector3 motion);
    // The latest move touched something below.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // What the latest move achieved, per second of the frame (or fixed step) it ran in.
    Vector3 velocity() const { return velocity_; }

    ColliderShape shape() const override;

private:
    friend struct CharacterControllerFields;
    struct Attempt;
    class Passes;

    // Puts the mover at `end` and keeps what the move did.
    CollisionFlags Finish(Vector3 before, Vector3 end, CollisionFlags flags);
    // The capsule's centre from the object's position `before`.
    Vector3 CentreOffset(const Transform& placement, Vector3 before);

    float height_ = 2;
    float radius_ = 0.5f;
    float skinWidth_ = 0.08f;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    // Moves worked out lately (one at rest, one from where what steers the mover puts it back each
    // frame), and which of them is the older.
    std::array<std::unique_ptr<RememberedMove>, 2> remembered_;
    size_t older_ = 0;
    // Both worked out from the object's world placement (and the centre, and the end) alone, so
    // kept while its world version, counted anew whenever it or anything above it moves, turns,
    // scales or is reparented, is the same: the centre's offset, and the local position that puts
    // the object at `placedEnd_`.
    uint64_t offsetVersion_ = 0, placedVersion_ = 0;
    Vector3 offsetCenter_, offset_, placedEnd_, placedLocal_;
};

}  // namespace engine
