#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/character/CharacterSweep.h"
#include "platform/character/RememberedMove.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BulletAccess.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeGeometry.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {
namespace {

// Air left in front of a surface after a sweep stops at it, on top of the skin, so the next
// sweep starts clear of it.
constexpr float kContactGap = 0.002f;
// A surface this close under the capsule counts as touched, so a mover resting on the ground
// stays grounded whatever small step it takes.
constexpr float kTouchDistance = 0.01f;
constexpr int kSlideIterations = 4;
constexpr float kNegligible = 1e-6f;
constexpr float kLevel = 1e-3f;  // normals within this of horizontal face sideways

// The very same numbers, down to the sign of a zero.
bool Identical(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

struct CharacterControllerFields {
    static void Declare(TypeBuilder<CharacterController>& type) {
        type.Field("height", &CharacterController::height_)
            .Field("radius", &CharacterController::radius_)
            .Field("skinWidth", &CharacterController::skinWidth_)
            .Field("slopeLimit", &CharacterController::slopeLimit_)
            .Field("stepOffset", &CharacterController::stepOffset_);
    }
};

ENGINE_DEFINE_TYPE(CharacterController, "CharacterController") { CharacterControllerFields::Declare(type); }

// The outcome of one try at a move, before it is applied.
struct CharacterController::Attempt {
    Vector3 end;
    CollisionFlags flags = CollisionFlags::None;
    bool onWalkableGround = false;  // it ended resting on ground it can stand on
};

// One move in three passes: up (the rising part of the motion, then the step offset), sideways
// (the horizontal part, sliding along walls and up walkable slopes), down (the falling part and
// the step offset taken back, sliding off ground too steep to stand on).
class CharacterController::Passes {
public:
    Passes(const CharacterSweep& sweep, float slopeLimit)
        : sweep_(sweep), minGroundDot_(std::cos(slopeLimit * Mathf::Deg2Rad) - 1e-4f) {}

    // `highestFooting`: the highest contact point that counts as ground to stand on.
    Attempt Run(Vector3 start, Vector3 horizontal, float vertical, float step, float highestFooting) const {
        Attempt attempt{start};
        const float rising = std::max(vertical, 0.0f);
        float risen = 0;
        if (Rise(attempt.end, rising + step, risen) && risen < rising) attempt.flags |= CollisionFlags::Above;
        attempt.end = SlideSideways(attempt.end, horizontal, attempt.flags);
        if (vertical <= 0) {
            const float stepTaken = std::max(0.0f, risen - rising);
            attempt.end = Settle(attempt.end, stepTaken - vertical, highestFooting, attempt);
        }
        return attempt;
    }

private:
    bool Walkable(Vector3 normal) const { return normal.y >= minGroundDot_; }

    // How far a sweep of `length` may go: up to a hit less the contact gap, else all the way.
    static float Travel(const std::optional<SweepHit>& hit, float length) {
        return hit ? std::clamp(hit->distance - kContactGap, 0.0f, length) : length;
    }

    bool Rise(Vector3& at, float distance, float& risen) const {
        if (distance <= 0) return false;
        const std::optional<SweepHit> hit = sweep_.Cast(at, Vector3::up(), distance);
        risen = Travel(hit, distance);
        at += Vector3::up() * risen;
        return hit.has_value();
    }

    Vector3 SlideSideways(Vector3 at, Vector3 motion, CollisionFlags& flags) const {
        Vector3 remaining = motion;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = remaining.magnitude();
            if (length < kNegligible) break;
            const Vector3 direction = remaining / length;
            const std::optional<SweepHit> hit = sweep_.Cast(at, direction, length);
            const float travel = Travel(hit, length);
            at += direction * travel;
            if (!hit) break;
            Vector3 normal = hit->normal;
            if (!Walkable(normal)) {
                if (normal.y < -kLevel) {
                    flags |= CollisionFlags::Above;  // an overhang: slide under it
                } else {
                    // Walls, steep slopes and edges too high to step on block like an upright wall.
                    normal.y = 0;
                    normal = normal.normalized();
                    flags |= CollisionFlags::Sides;
                }
            }
            remaining = Vector3::ProjectOnPlane(direction * (length - travel), normal);
            // Never let a corner turn the slide back against the asked-for motion.
            if (Vector3::Dot(remaining, motion) <= 0) break;
        }
        return at;
    }

    Vector3 Settle(Vector3 at, float distance, float highestFooting, Attempt& attempt) const {
        Vector3 remaining = Vector3::down() * distance;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = remaining.magnitude();
            if (i > 0 && length < kNegligible) break;
            const Vector3 direction = i == 0 ? Vector3::down() : remaining / length;
            const float reach = i == 0 ? length + kTouchDistance : length;
            const std::optional<SweepHit> hit = sweep_.Cast(at, direction, reach);
            const float travel = Travel(hit, length);
            at += direction * travel;
            if (!hit) break;
            // An edge above the step offset is the side of an obstacle, not ground.
            const bool footing = hit->point.y <= highestFooting && hit->normal.y > kLevel;
            attempt.flags |= footing ? CollisionFlags::Below : CollisionFlags::Sides;
            attempt.onWalkableGround = footing && Walkable(sweep_.SurfaceNormalBeyond(*hit, at));
            if (attempt.onWalkableGround) break;
            remaining = Vector3::ProjectOnPlane(direction * (length - travel), hit->normal);
            if (remaining.y >= 0) break;  // settling never lifts the capsule
        }
        return at;
    }

    const CharacterSweep& sweep_;
    float minGroundDot_;
};

CharacterController::CharacterController() {
    for (auto& memory : remembered_) memory = std::make_unique<RememberedMove>();
    MarkCharacterMover(*this, true);
}

CharacterController::~CharacterController() = default;

void CharacterController::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape CharacterController::shape() const {
    ColliderShape capsule;
    capsule.kind = ColliderShape::Kind::Capsule;
    capsule.center = center();
    capsule.radius = radius_;
    capsule.height = height_;
    capsule.direction = 1;
    return capsule;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorld& world = engine().Service<PhysicsWorld>();
    Transform& placement = transform();
    const Vector3 before = placement.position();
    const LayerMask collidesWith = world.GetLayerCollisionMask(gameObject().layer());
    // The capsule's centre from the object's position: all the move takes from the object's turn.
    const Vector3 offset = CentreOffset(placement, before);
    const RememberedMove::Inputs inputs{before,      offset,     placement.lossyScale(),
                                        motion,      center(),   radius_,
                                        height_,     skinWidth_, slopeLimit_,
                                        stepOffset_, grounded_,  gameObject().layer(),
                                        collidesWith};
    for (size_t i = 0; i < remembered_.size(); ++i) {
        Vector3 end;
        CollisionFlags flags = CollisionFlags::None;
        if (remembered_[i]->Holds(inputs, CollisionWorldOf(world), *this, end, flags)) {
            older_ = 1 - i;
            return Finish(before, end, flags);
        }
    }

    const ShapeGeometry geometry = ShapeGeometry::From(shape(), inputs.scale);
    const float sweepRadius = geometry.radius + std::max(skinWidth_, 0.0f);
    const CharacterSweep sweep(CollisionWorldOf(world), *this, sweepRadius, geometry.halfSegment, collidesWith);
    const Passes passes(sweep, slopeLimit_);

    const Vector3 start = sweep.Depenetrate(before + offset);
    const Vector3 horizontal{motion.x, 0, motion.z};
    const float step = std::clamp(stepOffset_, 0.0f, height_);
    const bool climb = grounded_ && motion.y <= 0 && horizontal.sqrMagnitude() > 0 && step > 0;

    const float footing = start.y - geometry.halfSegment - sweepRadius + step + kTouchDistance;
    Attempt attempt = passes.Run(start, horizontal, motion.y, climb ? step : 0, climb ? footing : Mathf::Infinity);
    // Stepping up must not become a way onto slopes too steep to walk or onto edges higher than
    // the step offset: then the move is made again without it.
    if (climb && !attempt.onWalkableGround && attempt.end.y > start.y + kContactGap) {
        attempt = passes.Run(start, horizontal, motion.y, 0, Mathf::Infinity);
    }

    const Vector3 end = attempt.end - offset;
    Finish(before, end, attempt.flags);
    if (Identical(start, before + offset)) {
        // How far from the capsule any of the move's questions looked: the slides sideways, the
        // rise, the settling and the ground probe beyond a contact.
        const float stepUsed = climb ? step : 0.0f;
        const float settling = stepUsed + std::fabs(motion.y) + kTouchDistance;
        const float reach = kSlideIterations * (horizontal.magnitude() + settling) + std::max(motion.y, 0.0f) +
                            stepUsed + CharacterSweep::kProbeReach + kContactGap;
        // A memory of the same inputs is out of date; otherwise the older one gives way.
        const size_t replaced = remembered_[0]->SameInputs(inputs)   ? 0
                                : remembered_[1]->SameInputs(inputs) ? 1
                                                                     : older_;
        remembered_[replaced]->Remember(inputs, end, attempt.flags, CollisionWorldOf(world), *this, start, sweepRadius,
                                        geometry.halfSegment, reach);
        older_ = 1 - replaced;
    }
    return flags_;
}

Vector3 CharacterController::CentreOffset(const Transform& placement, Vector3 before) {
    const uint64_t version = placement.worldVersion();
    const Vector3 centre = center();
    if (version != offsetVersion_ || !Identical(centre, offsetCenter_)) {
        offset_ = placement.TransformPoint(centre) - before;
        offsetCenter_ = centre;
        offsetVersion_ = version;
    }
    return offset_;
}

CollisionFlags CharacterController::Finish(Vector3 before, Vector3 end, CollisionFlags flags) {
    Transform& placement = transform();
    // What SetPosition would do; when it leaves the local position as it is, doing it would only
    // make everything under the mover work out its world placement again.
    const uint64_t version = placement.worldVersion();
    if (version != placedVersion_ || !Identical(end, placedEnd_)) {
        const Transform* parent = placement.parent();
        placedLocal_ = parent ? parent->InverseTransformPoint(end) : end;
        placedEnd_ = end;
        placedVersion_ = version;
    }
    const Vector3 local = placedLocal_;
    if (!Identical(local, placement.localPosition())) placement.SetLocalPosition(local);
    PlaceNow(*this);
    const float seconds = engine().clock().deltaTime();
    velocity_ = seconds > 0 ? (placement.position() - before) / seconds : Vector3::zero();
    flags_ = flags;
    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    return flags_;
}

}  // namespace engine
