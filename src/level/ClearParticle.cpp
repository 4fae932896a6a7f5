/*
 * Schedules its own object's destruction at start, choosing the delay by the UI flag.
 */
#include "level/ClearParticle.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(ClearParticle, "ClearParticle") { type.Field("UI", &ClearParticle::UI); }

void ClearParticle::Start() { engine::Destroy(gameObject(), UI ? kUiLifetime : kWorldLifetime); }
