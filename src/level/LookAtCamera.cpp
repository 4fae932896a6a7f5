/*
 * Mirrors the object along x once, then turns it to the main camera each frame there is one.
 */
#include "level/LookAtCamera.h"

#include "platform/core/Engine.h"
#include "platform/rendering/Camera.h"

ENGINE_DEFINE_TYPE(LookAtCamera, "LookAtCamera") {}

void LookAtCamera::Start() { transform().SetLocalScale({-1, 1, 1}); }

void LookAtCamera::Update() {
    if (engine::Camera* camera = engine::Camera::main()) transform().LookAt(camera->transform().position());
}
