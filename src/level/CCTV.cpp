/*
 * Reacts to a trigger contact by a bullet: places the broken template at the camera's own position
 * and rotation, then deactivates the camera.
 */
#include "level/CCTV.h"

#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/BulletHandler.h"

ENGINE_DEFINE_TYPE(CCTV, "CCTV") { type.Field("CrackOBJ", &CCTV::CrackOBJ); }

void CCTV::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<BulletHandler>()) return;
    // Without a template the camera still disappears.
    if (engine::Transform* broken = CrackOBJ.get()) {
        engine::Instantiate(broken->gameObject(), transform().position(), transform().rotation());
    }
    gameObject().SetActive(false);
}
