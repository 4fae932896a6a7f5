#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The level's patrol positions, shared by all its enemy soldiers.
class PatrolPoints : public engine::Component {
    ENGINE_TYPE(PatrolPoints, engine::Component)
public:
    // The patrol list made most recently.
    inline static engine::Ref<PatrolPoints> Instance;

    std::vector<engine::Ref<engine::Transform>> PatrolPoint;

protected:
    void Awake() override { Instance = this; }
};
