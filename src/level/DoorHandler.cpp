#include "level/DoorHandler.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(DoorHandler, "DoorHandler") {
    type.Field("Particle", &DoorHandler::Particle).Field("CanvasOBJ", &DoorHandler::CanvasOBJ);
    type.Operation("OpenDoor", &DoorHandler::OpenDoor);
}

void DoorHandler::Start() {
    if (CanvasOBJ) CanvasOBJ->SetActive(false);
}

void DoorHandler::OpenDoor() {
    open_ = true;
    if (CanvasOBJ) CanvasOBJ->SetActive(true);
}
