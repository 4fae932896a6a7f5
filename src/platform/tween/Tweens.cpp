/*
 * Forwards each call to the tween service of the current engine, so the caller never names an
 * engine. The three makers differ only in the property they pass, which tells the service how to
 * read the vector and what to drive.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/TweenServer.h"

namespace engine {
namespace {
TweenServer& CurrentServer() { return Engine::current().Service<TweenServer>(); }
}  // namespace

Tween Tweens::Move(Transform& target, Vector3 position, float duration) {
    return CurrentServer().Start(TweenProperty::Position, target, position, duration);
}

Tween Tweens::LocalMove(Transform& target, Vector3 localPosition, float duration) {
    return CurrentServer().Start(TweenProperty::LocalPosition, target, localPosition, duration);
}

Tween Tweens::LocalRotate(Transform& target, Vector3 localEulerAngles, float duration) {
    return CurrentServer().Start(TweenProperty::LocalRotation, target, localEulerAngles, duration);
}

Sequence Tweens::NewSequence() { return CurrentServer().NewSequence(); }

}  // namespace engine
