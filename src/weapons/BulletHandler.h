#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class Rigidbody;
}
class WeaponHandler;

// A bullet in flight, the player's and the enemies' alike. It lives at most six seconds and ends
// at its first collision, which decides the hit: the player dies, an ordinary enemy dies, a boss
// loses a hit point. Props that bullets break (security cameras) recognise it by this component.
class BulletHandler : public engine::Component {
    ENGINE_TYPE(BulletHandler, engine::Component)
public:
    static constexpr float kLifetime = 6;          // game seconds
    static constexpr float kImpactVolume = 0.5f;

    float Speed = 0;  // the shooter sets the velocity
    engine::Ref<engine::Rigidbody> Rb;
    engine::Ref<WeaponHandler> Players;
    bool Shotgun = false;  // a shotgun pellet makes no wall-impact sound
    engine::Vector3 Direction;
    bool AI = false;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;

private:
    void Hit(engine::GameObject& other);
};
