#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

// A character's eyes: every 0.2 s of real time it lists the targets inside a sphere around it,
// inside a cone about its forward direction and not hidden behind obstacles. The scanner classes
// differ only in what counts as a target.
class FieldOfView : public engine::Component {
    ENGINE_TYPE(FieldOfView, engine::Component)
public:
    static constexpr float kScanPeriod = 0.2f;  // real seconds, so slow motion does not slow the eyes

    float viewRadius = 0;
    float viewAngle = 0;  // full opening of the cone, degrees
    engine::LayerMask targetMask;
    engine::LayerMask obstacleMask;
    // The latest scan's targets, in the order the sphere query found them. Readers share this
    // very list; the auto-aim rig sorts and prunes it in place between scans.
    std::vector<engine::Ref<engine::Transform>> visibleTargets;

    void FindVisibleTargets();
    // A horizontal unit direction `angleInDegrees` round from world forward, or from this
    // scanner's own heading when the angle is not global.
    engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    // Scans every `delay` seconds of real time for as long as the object is active.
    void FindTargetsWithDelay(float delay);

protected:
    void Start() override;
    void OnDisable() override;
    // Whether the collider's own transform `t` is what this scanner looks for.
    virtual bool IsTarget(const engine::Transform& t) const = 0;

private:
    engine::Routine ScanEvery(float delay);
    bool InSight(engine::Vector3 origin, const engine::Transform& t) const;
};
