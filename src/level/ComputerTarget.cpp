/*
 * Draws a random index at Awake, then walks the candidates, enabling the marker and outline of the
 * drawn one and disabling those of the others.
 */
#include "level/ComputerTarget.h"

#include "level/Task.h"
#include "platform/rendering/Outline.h"
#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(ComputerTarget, "ComputerTarget") {
    type.Field("RandomNo", &ComputerTarget::RandomNo).Field("Targets", &ComputerTarget::Targets);
}

void ComputerTarget::Awake() {
    // Overwrites any value set on the field beforehand.
    RandomNo = engine().random().Range(0, int(Targets.size()));
    for (int i = 0; i < int(Targets.size()); ++i) {
        engine::GameObject* computer = Targets[i].get();
        if (!computer) continue;
        const bool chosen = i == RandomNo;
        // Both states are written, so whatever the scene had enabled does not matter.
        if (auto* marker = computer->GetComponent<Task>()) marker->SetEnabled(chosen);
        if (auto* glow = computer->GetComponent<engine::Outline>()) glow->SetEnabled(chosen);
    }
}
