// Which level this scene load plays, and the set-up that depends on it.
#include <algorithm>

#include "ai/AIInput.h"
#include "level/GameHandler.h"
#include "level/Locker.h"
#include "level/NumberText.h"
#include "level/Task.h"
#include "platform/core/Debug.h"
#include "platform/math/Saturating.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/InputHandler.h"
#include "weapons/WeaponHandler.h"

using engine::GameObject;
using engine::Prefs;

void GameHandler::ShowCoinBalance() {
    engine::Image* counter = TargetImage.get();
    engine::Text* balance = counter ? counter->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (balance) balance->SetText(NumberText::TwoDigits(TotalCount));
}

// Levels 1 to 4 are played in order; after that each won level is followed by a random one,
// every fifth drawn from the top of the list, and a level not won comes back unchanged.
void GameHandler::ChooseLevel() {
    const int won = Prefs::GetInt("LevelCount");
    if (won < kFixedLevels) {
        LevelCount = won;
        return;
    }
    const int replays = Prefs::GetInt("ReplayCount");
    if (Prefs::GetInt("LastLevelStatus") != 1) {
        ReplayCount = replays;
        LevelCount = Prefs::GetInt("LastPlayedLevel");
        return;
    }
    ReplayCount = engine::Mathf::SaturatingAdd(replays, 1);
    Prefs::SetInt("ReplayCount", ReplayCount);
    Prefs::SetInt("LastLevelStatus", 0);
    const int shownNumber = engine::Mathf::SaturatingAdd(ReplayCount, kFixedLevels);
    const int levelTotal = int(Levels.size());
    engine::Random& random = engine().random();
    if (shownNumber % 5 == 0) {
        LevelCount = random.Range(kEveryFifthFrom, levelTotal);
    } else {
        const int lowest = shownNumber < 16 ? 5 : 0;
        LevelCount = random.Range(lowest, levelTotal - 3);
    }
    Prefs::SetInt("LastPlayedLevel", LevelCount);
}

// A saved counter that points at no level (a negative count, a random level past the end of the
// list) would leave no level active on every launch: the first level is played instead, as when
// nothing was saved. The saved values themselves are left as they are.
void GameHandler::KeepChosenLevelInTheList() {
    if (LevelCount >= 0 && LevelCount < int(Levels.size())) return;
    engine::Debug::LogWarning("Saved progress points at level index " + std::to_string(LevelCount) + ", outside the " +
                              std::to_string(Levels.size()) + " levels; the first level is played");
    LevelCount = 0;
}

void GameHandler::UpdateLevel() {
    const int won = Prefs::GetInt("LevelCount");
    LevelNo = won < kFixedLevels ? LevelCount + 1 : engine::Mathf::SaturatingAdd(ReplayCount, kFixedLevels);
    if (engine::Text* text = LevelCountText.get()) text->SetText("LEVEL " + NumberText::TwoDigits(LevelNo));
}

// From here on lookups by type see only the chosen level's objects and the shared ones.
void GameHandler::ActivateChosenLevel() {
    for (int i = 0; i < int(Levels.size()); ++i) {
        if (GameObject* root = Levels[i].get()) root->SetActive(i == LevelCount);
    }
    const bool hasInstruction = LevelCount >= 0 && LevelCount < int(TaskInstruction.size());
    const std::string instruction = hasInstruction ? TaskInstruction[LevelCount] : std::string();
    if (engine::Text* text = TaskText.get()) text->SetText(instruction);
    if (engine::Text* text = InformationText.get()) text->SetText(instruction);
    for (int i = 0; i < int(TaskImage.size()); ++i) {
        if (GameObject* picture = TaskImage[i].get()) picture->SetActive(i == LevelCount);
    }
}

void GameHandler::FindLevelActors() {
    Players = engine::FindObjectOfType<WeaponHandler>();
    engine().clock().SetTargetFrameRate(30);
    AI.clear();
    for (AIInput* enemy : engine::FindObjectsOfType<AIInput>()) AI.emplace_back(enemy);
    PlayerController = engine::FindObjectOfType<InputHandler>();
    if (Task* objective = engine::FindObjectOfType<Task>()) Tasker = objective;
}

// The first n icons are shown for a level with n enemies.
void GameHandler::ShowEnemyIcons() {
    for (size_t i = 0; i < AICount.size(); ++i) {
        GameObject* icon = AICount[i].get();
        if (!icon) continue;
        const bool shown = i < AI.size();
        icon->SetActive(shown);
        if (shown && std::ranges::find(AIHealth, AICount[i]) == AIHealth.end()) AIHealth.push_back(AICount[i]);
    }
}

void GameHandler::CountLoad() {
    GameCounter = engine::Mathf::SaturatingAdd(Prefs::GetInt("GameCounter"), 1);
    Prefs::SetInt("GameCounter", GameCounter);
}

// The bonus locker is shown again when the key is collected.
void GameHandler::HideLocker() {
    if (Locker* locker = engine::FindObjectOfType<Locker>()) {
        M_Locker = locker;
        locker->gameObject().SetActive(false);
    }
}
