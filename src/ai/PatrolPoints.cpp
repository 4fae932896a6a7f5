/*
 * Registers the patrol list as a named field of its component.
 */
#include "ai/PatrolPoints.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(PatrolPoints, "PatrolPoints") { type.Field("PatrolPoint", &PatrolPoints::PatrolPoint); }
