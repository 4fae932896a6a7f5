#pragma once
#include <vector>

#include "level/TaskState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The level's objective marker. It watches the player's distance and asks the level hub to
// offer the panel of its kind: the found item, the computer's file transfer, or the key.
class Task : public engine::Component {
    ENGINE_TYPE(Task, engine::Component)
public:
    // How near the player must come to an objective, in scene units.
    static constexpr float kReachDistance = 3.25f;

    TaskState State = TaskState::Finding;
    engine::Ref<engine::Transform> Target;                  // the player rig
    std::vector<engine::Ref<engine::Transform>> Positions;  // candidate places (Finding, Key)
    bool Collected = false;
    float Distance = 0;
    float TargetDistance = 0;
    bool IsClosed = false;  // Computer: the transfer panel was offered and the offer stands
    float WaitTime = 5;     // Computer: game seconds after which a standing offer is renewed
    float CurrentTime = 0;  // Computer: game seconds spent near since the offer
    bool TransferData = false;
    bool ExtractData = false;
    bool UploadData = false;

protected:
    void Start() override;
    void Update() override;

private:
    void MeasureDistance();
    void UpdateFinding();
    void UpdateComputer();
    void UpdateKey();
};
