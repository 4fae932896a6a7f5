/*
 * Tracks how near the player is to an objective and tells the GameHandler when to offer its panel.
 * Start finds the player and may move the objective to a random place; Update then runs the one
 * routine that fits State. The finding and key routines report on each frame, while the computer
 * routine reports once per approach and uses IsClosed and CurrentTime to remember that it has.
 */
#include "level/Task.h"

#include "level/GameHandler.h"
#include "platform/core/Time.h"
#include "platform/scene/FieldCodecs.h"
#include "level/PlayerBody.h"

ENGINE_DEFINE_TYPE(Task, "Task") {
    type.Field("State", &Task::State)
        .Field("Target", &Task::Target)
        .Field("Positions", &Task::Positions)
        .Field("Collected", &Task::Collected)
        .Field("Distance", &Task::Distance)
        .Field("TargetDistance", &Task::TargetDistance)
        .Field("IsClosed", &Task::IsClosed)
        .Field("WaitTime", &Task::WaitTime)
        .Field("CurrentTime", &Task::CurrentTime)
        .Field("TransferData", &Task::TransferData)
        .Field("ExtractData", &Task::ExtractData)
        .Field("UploadData", &Task::UploadData);
}

void Task::Start() {
    Target = PlayerBody::Find();
    // A computer marker keeps its own place, even if Positions is filled.
    if (State == TaskState::Computer || Positions.empty()) return;
    const int index = engine().random().Range(0, int(Positions.size()));
    if (engine::Transform* place = Positions[index].get()) {
        transform().SetPositionAndRotation(place->position(), place->rotation());
    }
}

void Task::Update() {
    GameHandler* level = GameHandler::Instance.get();
    // The routines below use GameHandler::Instance without a null test, so they must be reached
    // only through this check.
    if (!level || !level->StartGame) return;
    switch (State) {
        case TaskState::Finding:
            UpdateFinding();
            break;
        case TaskState::Computer:
            UpdateComputer();
            break;
        case TaskState::Key:
            UpdateKey();
            break;
    }
}

// Without a player the last distance stands.
void Task::MeasureDistance() {
    if (engine::Transform* player = Target.get()) {
        Distance = engine::Vector3::Distance(transform().position(), player->position());
    }
}

void Task::UpdateFinding() {
    MeasureDistance();
    GameHandler::Instance->ReachToTask(Distance < kReachDistance && !IsClosed);
}

// The marker only offers the panel; the panel closes itself or by its own button.
void Task::UpdateComputer() {
    MeasureDistance();
    GameHandler& level = *GameHandler::Instance;
    if (level.TaskCompleted) return;
    // IsClosed set means the panel has been offered. It clears when the player leaves or the wait
    // runs out, and a player still near is then offered it again. With WaitTime 1 and frames of
    // 0.25 s, four frames fill the timer, the fifth clears the flag and the sixth offers.
    if (!IsClosed) {
        CurrentTime = 0;
        if (Distance < kReachDistance) {
            IsClosed = true;
            level.ComputerReachToTask(true);
        }
        return;
    }
    // A player at exactly kReachDistance is not offered the panel, but does not count as having
    // left either.
    if (Distance > kReachDistance) {
        CurrentTime = 0;
        IsClosed = false;
    } else if (CurrentTime < WaitTime) {
        CurrentTime += engine::Time::deltaTime();
    } else {
        IsClosed = false;
    }
}

void Task::UpdateKey() {
    GameHandler& level = *GameHandler::Instance;
    // Tested before measuring, so a collected key hides its marker without making another offer.
    if (level.KeyCollected) {
        gameObject().SetActive(false);
        return;
    }
    MeasureDistance();
    level.KeyReachToTask(Distance < kReachDistance);
}
