#pragma once
#include "platform/resources/DataAsset.h"
#include "platform/scene/EnumNames.h"

// What a breathing component moves, and how far and how fast its noise wanders.
class PerlinNoiseData : public engine::DataAsset {
    ENGINE_TYPE(PerlinNoiseData, engine::DataAsset)
public:
    enum class TransformTarget { Position = 0, Rotation = 1, Both = 2 };

    TransformTarget transformTarget = TransformTarget::Position;
    float amplitude = 0;
    float frequency = 0;  // per second
};

ENGINE_ENUM_NAMES(PerlinNoiseData::TransformTarget, "Position", "Rotation", "Both");
