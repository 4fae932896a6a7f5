/*
 * Works out joystick axes from a finger's offset or a requested hold; both end in Held, which
 * limits the length and applies the dead zone.
 */
#include "platform/input/Joystick.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct JoystickFields {
    static void Declare(TypeBuilder<Joystick>& type) {
        type.Field("radius", &Joystick::radius_).Field("deadZone", &Joystick::deadZone_);
    }
};

ENGINE_DEFINE_TYPE(Joystick, "Input.Joystick") { JoystickFields::Declare(type); }

Vector2 Joystick::Track(Vector2 start, Vector2, Vector2 screenPoint) const {
    // With a radius of 100, a finger 50 pixels right gives (0.5, 0) and one 300 right gives (1,
    // 0).
    return radius_ > 0 ? Held((screenPoint - start) / radius_) : Vector2();
}

Vector2 Joystick::Held(Vector2 axes) const {
    const Vector2 handle = Vector2::ClampMagnitude(axes, 1);
    return handle.magnitude() < deadZone_ ? Vector2() : handle;
}

}  // namespace engine
