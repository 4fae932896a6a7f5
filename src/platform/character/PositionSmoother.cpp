/*
 * Moves an object part of the way toward its target plus offset in each late update, unless the
 * target is missing or the shared stop condition holds.
 */
#include "platform/character/PositionSmoother.h"

#include "platform/core/Engine.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {
namespace {

std::function<bool()>& StopCondition() {
    static std::function<bool()> condition;
    return condition;
}

}  // namespace

ENGINE_DEFINE_TYPE(PositionSmoother, "Character.PositionSmoother") {
    type.Field("target", &PositionSmoother::target)
        .Field("offset", &PositionSmoother::offset)
        .Field("smoothSpeed", &PositionSmoother::smoothSpeed);
}

void PositionSmoother::SetStopCondition(std::function<bool()> condition) { StopCondition() = std::move(condition); }

// Calling an empty std::function throws, so emptiness is tested first.
bool PositionSmoother::ShouldStop() { return StopCondition() && StopCondition()(); }

void PositionSmoother::LateUpdate() {
    Transform* followed = target.get();
    if (!followed || ShouldStop()) return;
    // With smoothSpeed 5 and a 0.02 second frame, t is 0.1: a tenth of the remaining way.
    const float t = smoothSpeed * engine().clock().deltaTime();
    transform().SetPosition(Vector3::Lerp(transform().position(), followed->position() + offset, t));
}

}  // namespace engine
