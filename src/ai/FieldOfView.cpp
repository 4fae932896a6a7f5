/*
 * Keeps a list of visible targets up to date by scanning at a fixed interval. Start launches an
 * endless coroutine that waits and then calls FindVisibleTargets, which takes candidates from a
 * sphere query and passes them through InSight and the subclass's IsTarget. Each scan rebuilds
 * visibleTargets from empty, so readers see one scan's result until the next.
 */
#include "ai/FieldOfView.h"

#include <cmath>
#include <unordered_set>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/FieldCodecs.h"

using engine::Physics;
using engine::Transform;
using engine::Vector3;

ENGINE_DEFINE_TYPE(FieldOfView, "FieldOfView") {
    type.Field("viewRadius", &FieldOfView::viewRadius)
        .Field("viewAngle", &FieldOfView::viewAngle)
        .Field("targetMask", &FieldOfView::targetMask)
        .Field("obstacleMask", &FieldOfView::obstacleMask)
        .Field("visibleTargets", &FieldOfView::visibleTargets);
    type.Operation("FindVisibleTargets", &FieldOfView::FindVisibleTargets)
        .Operation("DirFromAngle", &FieldOfView::DirFromAngle)
        .Operation("FindTargetsWithDelay", &FieldOfView::FindTargetsWithDelay);
}

void FieldOfView::Start() { FindTargetsWithDelay(kScanPeriod); }

void FieldOfView::FindTargetsWithDelay(float delay) { StartCoroutine(ScanEvery(delay)); }

// Without this, readers would go on seeing the last scan's targets after the scanner is switched
// off.
void FieldOfView::OnDisable() { visibleTargets.clear(); }

engine::Routine FieldOfView::ScanEvery(float delay) {
    for (;;) {
        // The wait comes first, so the first scan runs one full delay after the start, not at
        // once.
        co_await engine::WaitForSecondsRealtime{delay};
        FindVisibleTargets();
    }
}

void FieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    // The transforms listed so far, to list each once: a scanner that sees a crowd would
    // otherwise compare each newcomer with all the others.
    std::unordered_set<const Transform*> listed;
    const Vector3 origin = transform().position();
    for (engine::Collider* collider : Physics::OverlapSphere(origin, viewRadius, targetMask)) {
        Transform& t = collider->transform();
        // A target with several colliders can turn up once for each; testing the set first spares
        // a listed one another ray cast.
        if (listed.contains(&t) || !InSight(origin, t)) continue;
        if (&t == &transform() || !IsTarget(t)) continue;
        listed.insert(&t);
        visibleTargets.emplace_back(&t);
    }
}

// Inside the cone (strictly) and with nothing of the obstacle layers on the straight line.
bool FieldOfView::InSight(Vector3 origin, const Transform& t) const {
    const Vector3 toTarget = t.position() - origin;
    const Vector3 direction = toTarget.normalized();
    // With a viewAngle of 90, a target 44 degrees off the forward direction passes and one at
    // exactly 45 does not.
    if (!(Vector3::Angle(transform().forward(), direction) < viewAngle * 0.5f)) return false;
    // The ray ends at the target's position, so an obstacle behind the target does not hide it.
    return !Physics::Raycast(origin, direction, toTarget.magnitude(), obstacleMask);
}

Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += transform().eulerAngles().y;
    // The factor is pi / 180. Sine on x and cosine on z measure the angle from the z axis towards
    // x, so 90 gives about (1, 0, 0).
    const float radians = angleInDegrees * 0.017453292f;
    return {std::sin(radians), 0, std::cos(radians)};
}
