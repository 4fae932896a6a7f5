// Sending things flying: a grenade from the grenade spawn place a moment after the throwing
// animation starts, and the gun itself tossed away spinning.
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/tween/Tweens.h"
#include "weapons/GunHandler.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHandler.h"

using engine::Ref;
using engine::Transform;
using engine::Vector3;

void Weapon::Grenade() {
    StartCoroutine(GrenadeSpawnDelay());
    if (engine::Animator* animator = m_Animator.get()) animator->Play("GrenadeThrow", 0, 0);
}

// Game time: in slow motion the grenade waits twenty times longer in real time.
engine::Routine Weapon::GrenadeSpawnDelay() {
    co_await engine::WaitForSeconds{grenadeSpawnDelay};
    const Transform* grenade = Templates.grenadeTemplate.get();
    const Transform* place = Spawnpoints.grenadeSpawnPoint.get();
    if (grenade && place) engine::Instantiate(grenade->gameObject(), place->position(), place->rotation());
}

// The arms go down and the rig is left without a weapon until another is activated; the tossed
// copy keeps the rounds that were left.
void Weapon::Throw() {
    TakeDown = true;
    engine::Camera* camera = engine::Camera::main();
    const engine::GameObject* gun = Gun.get();
    if (gun && camera) {
        const Transform& self = transform();
        engine::GameObject& thrown = engine::Instantiate(*gun, camera->transform().position(), self.rotation());
        Transform& t = thrown.transform();
        const Vector3 forward = self.forward(), right = self.right(), up = self.up();
        const Ref<engine::Camera> view = camera;
        const Ref<engine::GameObject> flying = &thrown;
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Move(t, t.position() - forward, 0.01f))
            .AppendCallback([view, flying, right, up] {
                engine::GameObject* object = flying.get();
                const engine::Camera* eye = view.get();
                if (!object || !eye) return;
                const Transform& lens = eye->transform();
                object->transform().SetParent(nullptr);
                object->transform().SetPosition(lens.position() + lens.right() * 0.1f);
                if (auto* body = object->GetComponent<engine::Rigidbody>()) {
                    body->AddForce(lens.forward() * 10, engine::ForceMode::Impulse);
                    body->AddTorque(right + up * 20, engine::ForceMode::Impulse);
                }
            })
            .SetUpdate(true);
        if (auto* handler = thrown.GetComponent<GunHandler>()) handler->Bullets = currentAmmo;
    }
    if (auto* rig = GetComponentInParent<WeaponHandler>()) rig->GetWeapon.reset();
}
