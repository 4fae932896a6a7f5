#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ads/InterstitialAds.h"
#include "ads/RewardedAds.h"
#include "foundation/ChildLookup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/prefs/CachedPrefInt.h"

namespace engine {
class AudioSource;
class Canvas;
class Image;
class Text;
}  // namespace engine

class AIInput;
class InputHandler;
class Locker;
class Popup;
class PopupController;
class Task;
class WeaponHandler;

// The hub of a level run, one per scene load. It chooses and shows the level, owns the run's
// state flags (written only here, read everywhere), marks the objective done, offers the
// objective panels, opens the exit door once the level is clear, and ends the run.
//
// Its sources are split by concern: GameHandler.cpp (declaration, hooks, per-frame flow, start
// and controls), GameHandlerLevel.cpp (level choice and set-up), GameHandlerTasks.cpp
// (objective and panels), GameHandlerCoins.cpp (coins, payouts, confetti),
// GameHandlerAdverts.cpp (closed adverts) and GameHandlerEnd.cpp (win, loss and reload).
class GameHandler : public engine::Component {
    ENGINE_TYPE(GameHandler, engine::Component)
public:
    inline static const std::string TotalCoin = "TotalCoins";
    // The hub of the current scene, set on creation.
    inline static engine::Ref<GameHandler> Instance;

    static constexpr int kFixedLevels = 4;      // levels 1 to 4 are indices 0 to 3, in order
    static constexpr int kEveryFifthFrom = 20;  // every fifth level is drawn from here up
    static constexpr int kCoinsPerIcon = 25;
    static constexpr float kIntroSeconds = 2.5f;    // real time
    static constexpr float kBannerDelay = 0.25f;    // real time
    static constexpr float kHighlightDelay = 0.1f;  // game time, first call
    static constexpr float kHighlightRepeat = 3;    // game time
    static constexpr float kEndSlowdown = 0.75f;
    static constexpr float kWinPanelWait = 1;           // real time
    static constexpr float kContinueButtonWait = 2.5f;  // game time

    // ---- fields, in the order the scene knows them
    engine::Ref<engine::GameObject> TaskCompletedTemplate;
    engine::Ref<engine::GameObject> TaskInfoBtn;
    std::vector<std::string> TaskInstruction;                // per level index
    std::vector<engine::Ref<engine::GameObject>> TaskImage;  // per level index
    engine::Ref<engine::Text> TaskText;
    engine::Ref<Task> Tasker;
    engine::Ref<PopupController> M_TaskPanel;
    engine::Ref<PopupController> M_TransferPanel;
    engine::Ref<PopupController> M_CollectKeyPanel;
    engine::Ref<Locker> M_Locker;
    bool KeyCollected = false;
    engine::Ref<engine::GameObject> TaskCompleteSign;
    engine::Ref<InputHandler> PlayerController;
    int32_t GameCounter = 0;
    engine::Ref<engine::GameObject> Rating;
    engine::Ref<WeaponHandler> Players;
    bool StartGame = false;
    bool MovementStart = false;
    bool LevelCompleted = false;
    bool TaskCompleted = false;
    bool GameOver = false;
    engine::Ref<engine::GameObject> UICompleted;
    engine::Ref<engine::GameObject> UIFailed;
    engine::Ref<engine::Text> LiveCountText;
    int32_t LevelCount = 0;   // index into Levels of the level played
    int32_t LevelNo = 0;      // the level number shown, from 1
    int32_t ReplayCount = 0;  // random levels started so far
    int32_t TotalCount = 0;   // coin balance as last read or written
    int32_t LiveCount = 0;    // coins earned in this run
    bool IncreceID = false;   // this run's win is counted
    std::vector<engine::Ref<engine::GameObject>> Levels;
    engine::Ref<engine::Canvas> CanvasTransforms;
    engine::Ref<Popup> MainPanel;
    engine::Ref<engine::Image> TargetImage;  // the coin counter; its first child text shows the balance
    engine::Ref<engine::Text> LevelCountText;
    engine::Ref<engine::GameObject> M_StateButton;
    engine::Ref<engine::GameObject> M_LevelCompleted;
    engine::Ref<engine::GameObject> M_ControlPanel;
    engine::Ref<engine::GameObject> M_LevelIntro;
    engine::Ref<engine::GameObject> M_RewardsGun;
    engine::Ref<engine::AudioSource> SlowON;
    engine::Ref<engine::AudioSource> SlowOFF;
    engine::Ref<engine::AudioSource> SlowLOOP;  // loops while slow motion lasts
    engine::Ref<engine::AudioSource> WallImpact;
    std::vector<engine::Ref<AIInput>> AI;  // the enemies left, refreshed every frame
    engine::Ref<engine::GameObject> ShowHealth;
    std::vector<engine::Ref<engine::GameObject>> AICount;   // every enemy icon
    std::vector<engine::Ref<engine::GameObject>> AIHealth;  // the icons shown for this level
    engine::Color GreenColor;
    engine::Color RedColor;
    engine::Ref<engine::GameObject> ClaimButton;
    int32_t ADDStack = 0;
    int32_t StackAdded = 0;
    bool Doubled = false;
    bool Bonus = false;
    engine::Ref<engine::GameObject> UIImage;  // the coin icon template
    std::vector<engine::Ref<engine::GameObject>> Particles;
    float ConfettiTime = 3;  // real seconds since the last burst
    float Delaytime = 0;
    engine::Ref<PopupController> InformationPanel;
    engine::Ref<engine::GameObject> InfoBtn;
    bool SetInvoke = false;
    engine::Ref<engine::Text> InformationText;
    int32_t TempLevelSet = 3;

    // The work of the first started frame has been done.
    bool Temp() const { return temp_; }

    // ---- level choice (GameHandlerLevel.cpp)
    void UpdateLevel();

    // ---- start and controls (GameHandler.cpp)
    void Started();
    void MoveStart();
    void TouchStart();
    void TouchClose();
    void Fire();
    void StopShoot();
    void ActiveWeapon(int TargetGun);
    void UpdateAI();

    // ---- objective (GameHandlerTasks.cpp)
    // The objective is done. Repeats every step when called again; callers guard.
    void TaskCollect();
    void ReachToTask(bool Value);
    void ComputerReachToTask(bool Value);
    void KeyReachToTask(bool Value);
    void KeyCollect();
    void GetInformation();
    void CloseInformation();
    void IntoBtnHighlight();
    void ShowMessage();

    // ---- coins (GameHandlerCoins.cpp)
    void UpdateScore();
    void AddStack();
    void AddBonus();
    void StartConfetti();
    // A toast announcing more weapons, unless a toast is already on screen.
    void MoreWeapon();
    // The closed adverts: each rewarded type pays its reward; every interstitial reloads the level.
    void RewardedAds_OnRewardedAdClosed(ORVANE::Ads::RewardedAds::Type obj);
    void InterstitialAds_OnInterstitialAdClosed(ORVANE::Ads::InterstitialAds::Type obj);

    // ---- end of the run (GameHandlerEnd.cpp)
    void MissionCompleted();
    void PlayerDeath();
    void Restart();
    void Action();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The advert events outlive the scene: only the enabled hub listens.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct GameHandlerFields;

    // GameHandlerLevel.cpp
    void ShowCoinBalance();
    void ChooseLevel();
    void KeepChosenLevelInTheList();
    void ActivateChosenLevel();
    void FindLevelActors();
    void ShowEnemyIcons();
    void CountLoad();
    void HideLocker();

    // GameHandler.cpp
    void RunStartedFrame();
    engine::Routine LevelIntro();

    // GameHandlerTasks.cpp
    engine::Routine Show();
    engine::Routine StartCountdown();
    void ScheduleHighlight();

    // GameHandlerCoins.cpp
    void StartPayouts();
    void AdvanceConfetti();
    engine::GameObject* SpawnCoinIcon();

    // GameHandlerEnd.cpp
    bool LevelIsClear() const;
    engine::Routine LevelComplete();
    engine::Routine NoThnaks();
    void SlowDownForLevelEnd();
    void StopSlowMotionLoop();

    bool temp_ = false;
    engine::CachedPrefInt totalCoins_{TotalCoin};  // read every frame
    std::vector<engine::Component*> enemies_;       // the enemies found at enemiesAt_
    const engine::Engine* enemiesFrom_ = nullptr;
    uint64_t enemiesAt_ = 0;
    std::vector<ChildLookup<engine::Image>> iconImages_;  // each AIHealth icon's image
    engine::ConcurrentEvent<ORVANE::Ads::RewardedAds::Type>::Subscription rewardedClosed_;
    engine::ConcurrentEvent<ORVANE::Ads::InterstitialAds::Type>::Subscription interstitialClosed_;
};
