/*
 * Turns elapsed game time into an eye offset by sampling two curves at scroll positions that build
 * up between calls until a reset returns them to zero.
 */
#include "player/HeadBob.h"

#include "platform/core/Time.h"
#include "player/HeadBobData.h"

HeadBob::HeadBob(HeadBobData& _data, float _moveBackwardsMultiplier, float _moveSideMultiplier) : m_data(&_data) {
    m_data->MoveBackwardsFrequencyMultiplier(_moveBackwardsMultiplier);
    m_data->MoveSideFrequencyMultiplier(_moveSideMultiplier);
}

// Game time: the bob slows down with the world.
void HeadBob::ScrollHeadBob(bool _running, bool _crouching, engine::Vector2 _input) {
    const HeadBobData& data = *m_data;
    m_resetted = false;
    float amplitude = _running ? data.runAmplitudeMultiplier : 1.0f;
    if (_crouching) amplitude = data.crouchAmplitudeMultiplier;
    float frequency = _running ? data.runFrequencyMultiplier : 1.0f;
    if (_crouching) frequency = data.crouchFrequencyMultiplier;
    float direction = 1;
    // Backwards needs y at exactly -1, so (0, -0.5) keeps factor 1, while a purely sideways stick
    // such as (0.2, 0) takes the side factor.
    if (_input.y == -1) direction = data.MoveBackwardsFrequencyMultiplier();
    if (_input.x != 0 && _input.y == 0) direction = data.MoveSideFrequencyMultiplier();

    const float dt = engine::Time::deltaTime();
    m_xScroll += dt * data.xFrequency * frequency;
    m_yScroll += dt * data.yFrequency * frequency;
    // The direction factor scales the size of the offset; the scroll speed above does not use it.
    m_finalOffset.x = data.xCurve.Evaluate(m_xScroll) * data.xAmplitude * amplitude * direction;
    m_finalOffset.y = data.yCurve.Evaluate(m_yScroll) * data.yAmplitude * amplitude * direction;
}

void HeadBob::ResetHeadBob() {
    m_resetted = true;
    m_xScroll = m_yScroll = 0;
    m_finalOffset = engine::Vector3::zero();
}
