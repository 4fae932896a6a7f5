/*
 * Moves or turns an object by writing scrolling noise into its local transform late in each frame.
 * Start builds the noise scroller from data, and LateUpdate advances it and applies the result to
 * the targets data selects.
 */
#include "player/CameraBreathing.h"

#include "platform/core/Transform.h"
#include "platform/scene/FieldCodecs.h"
#include "player/PerlinNoiseData.h"

struct CameraBreathingFields {
    static void Declare(engine::TypeBuilder<CameraBreathing>& type) {
        using C = CameraBreathing;
        type.Field("data", &C::data)
            .Field("x", &C::x)
            .Field("y", &C::y)
            .Field("z", &C::z)
            .Field("m_finalRot", &C::m_finalRot)
            .Field("m_finalPos", &C::m_finalPos);
    }
};

ENGINE_DEFINE_TYPE(CameraBreathing, "CameraBreathing") { CameraBreathingFields::Declare(type); }

// Without data no scroller is made, and LateUpdate then does nothing.
void CameraBreathing::Start() {
    if (data) m_perlinNoiseScroller = std::make_unique<PerlinNoiseScroller>(*data);
}

// The noise replaces a chosen axis instead of being added to it. With only y set, current (1, 2,
// 3) and noise (7, 8, 9) give (1, 8, 3).
engine::Vector3 CameraBreathing::Driven(engine::Vector3 current, engine::Vector3 noise) const {
    return {x ? noise.x : current.x, y ? noise.y : current.y, z ? noise.z : current.z};
}

void CameraBreathing::LateUpdate() {
    if (!data || !m_perlinNoiseScroller) return;
    m_perlinNoiseScroller->UpdateNoise();
    const engine::Vector3 noise = m_perlinNoiseScroller->Noise();
    using Target = PerlinNoiseData::TransformTarget;
    // Both passes this test and the next, so position and rotation get the same noise sample.
    if (data->transformTarget == Target::Position || data->transformTarget == Target::Both) {
        m_finalPos = Driven(transform().localPosition(), noise);
        transform().SetLocalPosition(m_finalPos);
    }
    if (data->transformTarget == Target::Rotation || data->transformTarget == Target::Both) {
        m_finalRot = Driven(transform().localEulerAngles(), noise);
        transform().SetLocalEulerAngles(m_finalRot);
    }
}
