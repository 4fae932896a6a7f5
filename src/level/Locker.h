#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class StackHandler;

// The bonus locker of a key level: shown once the key is collected, it pays out the two coin
// stacks it holds when the objective is completed.
class Locker : public engine::Component {
    ENGINE_TYPE(Locker, engine::Component)
public:
    static constexpr float kSecondStackDelay = 0.1f;  // real seconds
    static constexpr const char* kOpenParameter = "IsOpen";

    engine::Ref<engine::Transform> Target;  // the player rig
    std::vector<engine::Ref<engine::Transform>> Positions;
    float Distance = 0;
    bool IsDetect = false;
    engine::Ref<StackHandler> Stack01;
    engine::Ref<StackHandler> Stack02;

    // Releases both held stacks; does nothing while the locker is hidden.
    void LockerReward();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    // While the key is held and the objective pending: open and offer the task panel once the
    // player has reached the locker, closed and withdrawn otherwise.
    void Update() override;

private:
    engine::Routine Reward();
};
