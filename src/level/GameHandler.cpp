/*
 * Registers the hub's fields and operations by name, sets up a level on creation and drives the
 * run frame by frame. Awake calls the level-choice steps in a fixed order, each using what the one
 * before it stored. Started raises StartGame, and from then on Update also runs RunStartedFrame,
 * which watches for the last enemy, can mark the objective done and opens the exit door. The flags
 * StartGame, temp_, SetInvoke and TaskCompleted work as latches, so work that must happen once
 * survives being checked every frame. The control methods at the end pass calls on to the player's
 * components and do nothing when the reference is empty.
 */
#include "level/GameHandler.h"

#include "ai/AIController.h"
#include "ai/AIInput.h"
#include "level/DoorHandler.h"
#include "level/Locker.h"
#include "level/Popup.h"
#include "level/PopupController.h"
#include "level/Task.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/PositionSmoother.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/InputHandler.h"
#include "progression/RewardHandler.h"
#include "weapons/WeaponHandler.h"

using engine::GameObject;

struct GameHandlerFields {
    static void Declare(engine::TypeBuilder<GameHandler>& type) {
        using G = GameHandler;
        type.Field("TaskCompletedTemplate", &G::TaskCompletedTemplate)
            .Field("TaskInfoBtn", &G::TaskInfoBtn)
            .Field("TaskInstruction", &G::TaskInstruction)
            .Field("TaskImage", &G::TaskImage)
            .Field("TaskText", &G::TaskText)
            .Field("Tasker", &G::Tasker)
            .Field("M_TaskPanel", &G::M_TaskPanel)
            .Field("M_TransferPanel", &G::M_TransferPanel)
            .Field("M_CollectKeyPanel", &G::M_CollectKeyPanel)
            .Field("M_Locker", &G::M_Locker)
            .Field("KeyCollected", &G::KeyCollected)
            .Field("TaskCompleteSign", &G::TaskCompleteSign)
            .Field("PlayerController", &G::PlayerController)
            .Field("GameCounter", &G::GameCounter)
            .Field("Rating", &G::Rating)
            .Field("Players", &G::Players)
            .Field("StartGame", &G::StartGame)
            .Field("MovementStart", &G::MovementStart)
            .Field("LevelCompleted", &G::LevelCompleted)
            .Field("TaskCompleted", &G::TaskCompleted)
            .Field("GameOver", &G::GameOver)
            .Field("UICompleted", &G::UICompleted)
            .Field("UIFailed", &G::UIFailed)
            .Field("LiveCountText", &G::LiveCountText)
            .Field("LevelCount", &G::LevelCount)
            .Field("LevelNo", &G::LevelNo)
            .Field("ReplayCount", &G::ReplayCount)
            .Field("TotalCount", &G::TotalCount)
            .Field("LiveCount", &G::LiveCount)
            .Field("IncreceID", &G::IncreceID)
            .Field("Levels", &G::Levels)
            .Field("CanvasTransforms", &G::CanvasTransforms)
            .Field("MainPanel", &G::MainPanel)
            .Field("TargetImage", &G::TargetImage)
            .Field("LevelCountText", &G::LevelCountText)
            .Field("M_StateButton", &G::M_StateButton)
            .Field("M_LevelCompleted", &G::M_LevelCompleted)
            .Field("M_ControlPanel", &G::M_ControlPanel)
            .Field("M_LevelIntro", &G::M_LevelIntro)
            .Field("M_RewardsGun", &G::M_RewardsGun)
            .Field("SlowON", &G::SlowON)
            .Field("SlowOFF", &G::SlowOFF)
            .Field("SlowLOOP", &G::SlowLOOP)
            .Field("WallImpact", &G::WallImpact)
            .Field("AI", &G::AI)
            .Field("ShowHealth", &G::ShowHealth)
            .Field("AICount", &G::AICount)
            .Field("AIHealth", &G::AIHealth)
            .Field("GreenColor", &G::GreenColor)
            .Field("RedColor", &G::RedColor)
            .Field("ClaimButton", &G::ClaimButton)
            .Field("ADDStack", &G::ADDStack)
            .Field("StackAdded", &G::StackAdded)
            .Field("Doubled", &G::Doubled)
            .Field("Bonus", &G::Bonus)
            .Field("UIImage", &G::UIImage)
            .Field("Particles", &G::Particles)
            .Field("ConfettiTime", &G::ConfettiTime)
            .Field("Delaytime", &G::Delaytime)
            .Field("InformationPanel", &G::InformationPanel)
            .Field("InfoBtn", &G::InfoBtn)
            .Field("SetInvoke", &G::SetInvoke)
            .Field("InformationText", &G::InformationText)
            .Field("TempLevelSet", &G::TempLevelSet);
        // AddStack and AddBonus are also named by string in the InvokeRepeating calls of
        // StartPayouts, so a rename has to change both places.
        type.Operation("UpdateLevel", &G::UpdateLevel)
            .Operation("Started", &G::Started)
            .Operation("MoveStart", &G::MoveStart)
            .Operation("TouchStart", &G::TouchStart)
            .Operation("TouchClose", &G::TouchClose)
            .Operation("Fire", &G::Fire)
            .Operation("StopShoot", &G::StopShoot)
            .Operation("ActiveWeapon", &G::ActiveWeapon)
            .Operation("UpdateAI", &G::UpdateAI)
            .Operation("TaskCollect", &G::TaskCollect)
            .Operation("ReachToTask", &G::ReachToTask)
            .Operation("ComputerReachToTask", &G::ComputerReachToTask)
            .Operation("KeyReachToTask", &G::KeyReachToTask)
            .Operation("KeyCollect", &G::KeyCollect)
            .Operation("GetInformation", &G::GetInformation)
            .Operation("CloseInformation", &G::CloseInformation)
            .Operation("IntoBtnHighlight", &G::IntoBtnHighlight)
            .Operation("ShowMessage", &G::ShowMessage)
            .Operation("UpdateScore", &G::UpdateScore)
            .Operation("AddStack", &G::AddStack)
            .Operation("AddBonus", &G::AddBonus)
            .Operation("StartConfetti", &G::StartConfetti)
            .Operation("MoreWeapon", &G::MoreWeapon)
            .Operation("RewardedAds_OnRewardedAdClosed", &G::RewardedAds_OnRewardedAdClosed)
            .Operation("InterstitialAds_OnInterstitialAdClosed", &G::InterstitialAds_OnInterstitialAdClosed)
            .Operation("MissionCompleted", &G::MissionCompleted)
            .Operation("PlayerDeath", &G::PlayerDeath)
            .Operation("Restart", &G::Restart)
            .Operation("Action", &G::Action);
    }
};

ENGINE_DEFINE_TYPE(GameHandler, "GameHandler") { GameHandlerFields::Declare(type); }

// Creation: everything other components read from their own first frame is ready here.
void GameHandler::Awake() {
    // Set first, so Instance already points here when ActivateChosenLevel switches the level's
    // objects on.
    Instance = this;
    TotalCount = engine::Prefs::GetInt(TotalCoin);
    ShowCoinBalance();
    // Reads the saved counters. With LevelCount 2 saved, index 2 is played as level 3. With 4
    // wins, ReplayCount 0 and LastLevelStatus 1, ReplayCount becomes 1 and the number shown is 5,
    // a multiple of five, so the index is drawn from 20 up.
    ChooseLevel();
    // Has to run before UpdateLevel, which derives the early level numbers from LevelCount: a
    // saved count of -1 is corrected to index 0 here and then shown as level 1.
    KeepChosenLevelInTheList();
    UpdateLevel();
    ActivateChosenLevel();
    // Needs the chosen level active, because it finds the player, the enemies and the objective by
    // type.
    FindLevelActors();
    // Uses the size of AI filled just above: with 3 enemies, icons 0 to 2 are shown and added to
    // AIHealth.
    ShowEnemyIcons();
    // Follow cameras and name plates hold still once the run has ended.
    engine::PositionSmoother::SetStopCondition([] {
        // Looked up on each call instead of capturing this, so the condition answers false once
        // the hub is gone.
        GameHandler* hub = Instance.get();
        return hub && (hub->LevelCompleted || hub->GameOver);
    });
}

void GameHandler::Start() {
    CountLoad();
    // Stores the locker in M_Locker before switching it off, as a lookup by type would no longer
    // find it.
    HideLocker();
}

void GameHandler::OnDestroy() {
    // Clears Instance only while it still points here, so a newer hub that has already registered
    // itself is kept.
    if (Instance.get() == this) Instance.reset();
}

void GameHandler::Update() {
    // UpdateScore adds to this copy and saves the sum, so a stale value would overwrite a balance
    // changed elsewhere.
    TotalCount = totalCoins_.Get();
    if (StartGame) RunStartedFrame();
    RewardHandler* rewards = RewardHandler::Instance.get();
    if (GameObject* gunDisplay = M_RewardsGun.get()) gunDisplay->SetActive(rewards && rewards->AvailableGun);
    UpdateAI();
    StartPayouts();
    // PlayerDeath shows the same panel, so LevelCompleted is what keeps confetti to a won run.
    if (LevelCompleted && M_LevelCompleted && M_LevelCompleted->activeInHierarchy()) AdvanceConfetti();
}

void GameHandler::RunStartedFrame() {
    // One-time work for the first started frame; temp_ is raised before the calls and can be read
    // through Temp().
    if (!temp_) {
        temp_ = true;
        if (RewardHandler* rewards = RewardHandler::Instance.get()) rewards->GetLockedData();
        if (WeaponHandler* rig = Players.get()) rig->SpawnWeaponParticle();
    }
    if (Popup* menu = MainPanel.get(); menu && menu->gameObject().activeInHierarchy()) menu->PopupClose();
    if (GameObject* icons = ShowHealth.get()) icons->SetActive(true);

    const bool enemiesLeft = engine::FindObjectOfType<AIController>() != nullptr;
    if (!enemiesLeft) {
        // Once the enemies are gone the information button starts drawing attention.
        if (!TaskCompleted && !SetInvoke) {
            // This branch is reached every frame without enemies, so the latch keeps the repeating
            // highlight from being scheduled again and again.
            SetInvoke = true;
            ScheduleHighlight();
        }
        WeaponHandler* rig = Players.get();
        if (rig && rig->Hostages && !TaskCompleted) {
            // Raised before TaskCollect, which repeats all its steps on every call. With Hostages
            // set, clearing the enemies is enough to finish the objective.
            TaskCompleted = true;
            TaskCollect();
        }
    }
    // Repeats every frame while the level is clear; opening an open door changes nothing.
    if (LevelIsClear()) {
        // LevelIsClear also waits for the coin stacks to go, and turns false once LevelCompleted
        // is set, which ends these calls.
        WeaponHandler* player = WeaponHandler::Instance.get();
        if (DoorHandler* door = player ? player->BackDoor.get() : nullptr) door->OpenDoor();
    }
}

void GameHandler::UpdateAI() {
    // The enemies FindObjectsOfType<AIInput> gives, looked up again only once they can have changed.
    engine::Engine& current = engine::Engine::current();
    const uint64_t revision = engine::StructureChanges::revision();
    // enemiesFrom_ starts null, so the first call does a lookup whatever the revision is. enemies_
    // holds raw pointers and may be used only while engine and revision both match.
    if (enemiesFrom_ != &current || enemiesAt_ != revision) {
        enemies_.clear();
        current.FindAll(AIInput::StaticType(), enemies_);
        enemiesFrom_ = &current;
        enemiesAt_ = revision;
    }
    AI.clear();
    for (engine::Component* enemy : enemies_) AI.emplace_back(static_cast<AIInput*>(enemy));
    // Icons turn green from the end of the row as enemies go.
    if (iconImages_.size() < AIHealth.size()) iconImages_.resize(AIHealth.size());
    // With 5 icons and 2 enemies left, icons 0 and 1 are red and 2 to 4 green. The order of AI
    // doesn't matter, only its size.
    for (size_t i = 0; i < AIHealth.size(); ++i) {
        GameObject* icon = AIHealth[i].get();
        engine::Image* image = iconImages_[i].Find(icon, false);
        if (image) image->SetColor(i < AI.size() ? RedColor : GreenColor);
    }
}

void GameHandler::Started() {
    StartGame = true;
    if (GameObject* controls = M_ControlPanel.get()) controls->SetActive(true);
    if (GameObject* intro = M_LevelIntro.get()) intro->SetActive(true);
    // The intro is hidden by a coroutine, so Started returns at once and play goes on underneath.
    StartCoroutine(LevelIntro());
}

engine::Routine GameHandler::LevelIntro() {
    // Waits in real time, so a changed time scale does not stretch the intro.
    co_await engine::WaitForSecondsRealtime{kIntroSeconds};
    if (GameObject* intro = M_LevelIntro.get()) intro->SetActive(false);
    if (GameObject* button = TaskInfoBtn.get()) button->SetActive(true);
}

// Separate from StartGame, which alone decides whether Update runs RunStartedFrame.
void GameHandler::MoveStart() { MovementStart = true; }

void GameHandler::TouchStart() {
    if (InputHandler* input = PlayerController.get()) input->TouchStart();
}

void GameHandler::TouchClose() {
    if (InputHandler* input = PlayerController.get()) input->TouchClose();
}

// Firing goes through the input handler, while StopShoot below goes straight to the weapon rig in
// Players.
void GameHandler::Fire() {
    if (InputHandler* input = PlayerController.get()) input->Fire();
}

void GameHandler::StopShoot() {
    if (WeaponHandler* rig = Players.get()) rig->StopShoot();
}

// TargetGun is passed on without a range check here.
void GameHandler::ActiveWeapon(int TargetGun) {
    if (WeaponHandler* rig = Players.get()) rig->ActiveWeapon(TargetGun);
}
