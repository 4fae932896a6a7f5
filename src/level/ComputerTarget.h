#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Picks one of the level's candidate computers as the objective: only that one keeps its
// objective marker and its highlight.
class ComputerTarget : public engine::Component {
    ENGINE_TYPE(ComputerTarget, engine::Component)
public:
    int RandomNo = 0;
    std::vector<engine::Ref<engine::GameObject>> Targets;  // each with a Task and an Outline

protected:
    void Awake() override;
};
