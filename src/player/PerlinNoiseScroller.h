#pragma once
#include "platform/math/Vector3.h"

class PerlinNoiseData;

// Three channels of smooth noise scrolled in game time, each wandering within about
// ±amplitude / 2 of zero.
class PerlinNoiseScroller {
public:
    // Each channel starts at a random place of the noise, from the engine's generator.
    explicit PerlinNoiseScroller(const PerlinNoiseData& _data);

    void UpdateNoise();
    engine::Vector3 Noise() const { return m_noise; }
    engine::Vector3 noiseOffset() const { return m_noiseOffset; }

private:
    const PerlinNoiseData* m_data;
    engine::Vector3 m_noiseOffset;
    engine::Vector3 m_noise;
};
