/*
 * Produces a smoothly changing three-axis offset by moving each axis along its own row of Perlin
 * noise.
 */
#include "player/PerlinNoiseScroller.h"

#include "platform/core/Time.h"
#include "platform/math/PerlinNoise.h"
#include "player/PerlinNoiseData.h"

PerlinNoiseScroller::PerlinNoiseScroller(const PerlinNoiseData& _data) : m_data(&_data) {
    engine::Random& random = engine::Engine::current().random();
    m_noiseOffset.x = random.Range(0.0f, 32.0f);
    m_noiseOffset.y = random.Range(0.0f, 32.0f);
    m_noiseOffset.z = random.Range(0.0f, 32.0f);
}

// Game time: breathing slows down with the world.
void PerlinNoiseScroller::UpdateNoise() {
    const float step = engine::Time::deltaTime() * m_data->frequency;
    m_noiseOffset += engine::Vector3(step, step, step);
    const engine::Vector3 noise(engine::Mathf::PerlinNoise(m_noiseOffset.x, 0), engine::Mathf::PerlinNoise(m_noiseOffset.y, 1),
                                engine::Mathf::PerlinNoise(m_noiseOffset.z, 2));
    // The noise lies at about 0 to 1, so subtracting 0.5 centres it: with amplitude 2, a sample of
    // 0.75 becomes 0.5.
    m_noise = (noise - engine::Vector3(0.5f, 0.5f, 0.5f)) * m_data->amplitude;
}
