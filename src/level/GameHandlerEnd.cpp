// The two ends of a level run, and the reload that starts the next one.
#include "ai/AIController.h"
#include "level/GameHandler.h"
#include "level/StackHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/math/Saturating.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneManager.h"

using engine::GameObject;
using engine::Prefs;

// No enemy and no coin stack left, the objective done, not yet won.
bool GameHandler::LevelIsClear() const {
    return !engine::FindObjectOfType<AIController>() && !engine::FindObjectOfType<StackHandler>() && TaskCompleted &&
           !LevelCompleted;
}

void GameHandler::MissionCompleted() {
    if (LevelIsClear()) StartCoroutine(LevelComplete());
}

engine::Routine GameHandler::LevelComplete() {
    LevelCompleted = true;
    if (GameObject* panel = M_LevelCompleted.get()) panel->SetActive(true);
    if (GameObject* controls = M_ControlPanel.get()) controls->SetActive(false);
    if (!IncreceID) {
        Prefs::SetInt("LevelCount", engine::Mathf::SaturatingAdd(Prefs::GetInt("LevelCount"), 1));
        Prefs::SetInt("LastLevelStatus", 1);
        IncreceID = true;
    }
    // The win sound is the clip of this object's own source.
    if (auto* fanfare = GetComponent<engine::AudioSource>(); fanfare && !fanfare->isPlaying()) fanfare->Play();
    StartCoroutine(NoThnaks());
    if (GameObject* content = UICompleted.get()) content->SetActive(true);
    if (GameObject* content = UIFailed.get()) content->SetActive(false);
    co_await engine::WaitForSecondsRealtime{kWinPanelWait};
    if (GameObject* controls = M_ControlPanel.get()) controls->SetActive(false);
    SlowDownForLevelEnd();
    StopSlowMotionLoop();
}

// A level that is clear cannot be lost.
void GameHandler::PlayerDeath() {
    if (!engine::FindObjectOfType<AIController>() || LevelCompleted || GameOver) return;
    GameOver = true;
    Prefs::SetInt("LastLevelStatus", 0);
    if (GameObject* controls = M_ControlPanel.get()) controls->SetActive(false);
    if (GameObject* panel = M_LevelCompleted.get()) panel->SetActive(true);
    StartCoroutine(NoThnaks());
    if (GameObject* content = UICompleted.get()) content->SetActive(false);
    if (GameObject* content = UIFailed.get()) content->SetActive(true);
    SlowDownForLevelEnd();
    StopSlowMotionLoop();
}

void GameHandler::SlowDownForLevelEnd() {
    engine::Time::SetTimeScale(kEndSlowdown);
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * 0.02f);
}

void GameHandler::StopSlowMotionLoop() {
    if (engine::AudioSource* loop = SlowLOOP.get(); loop && loop->isPlaying()) loop->Stop();
}

engine::Routine GameHandler::NoThnaks() {
    co_await engine::WaitForSeconds{kContinueButtonWait};
    if (GameObject* button = M_StateButton.get()) button->SetActive(true);
}

// The saved keys written at the end decide which level the reloaded scene plays.
void GameHandler::Restart() { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneBuildIndex()); }

void GameHandler::Action() { Restart(); }
