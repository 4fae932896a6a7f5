/*
 * Registers what the breathing noise moves, how far and how fast, with the engine.
 */
#include "player/PerlinNoiseData.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(PerlinNoiseData, "PerlinNoiseData") {
    type.Field("transformTarget", &PerlinNoiseData::transformTarget)
        .Field("amplitude", &PerlinNoiseData::amplitude)
        .Field("frequency", &PerlinNoiseData::frequency);
}
