#include "weapons/BulletHandler.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(BulletHandler, "BulletHandler") {
    type.Field("Speed", &BulletHandler::Speed).Field("Shotgun", &BulletHandler::Shotgun);
}
