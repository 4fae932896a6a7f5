#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

// The end-of-level progression: the reward track, which fills a little after each of the first
// twelve levels and unlocks one of four guns every three levels, and the free gift of a locked
// skin every third level from the fourth, opened by a rewarded video.
class RewardHandler : public engine::Component {
    ENGINE_TYPE(RewardHandler, engine::Component)
public:
    inline static engine::Ref<RewardHandler> Instance;
    inline static const std::string GunPrefs = "CharacterGun";
    inline static const std::string SkinPrefs = "CharacterSkin";
    inline static const std::string SelectGun = "SelectedGunIndex";
    inline static const std::string SelectSkin = "SelectedSkinIndex";
    static constexpr int kSkinCount = 7;
    static constexpr int kGunCount = 6;
    static constexpr int kTrackGuns = 4;
    static constexpr float kFillStep = 0.025f;       // game seconds between fill steps
    static constexpr float kGiftDelay = 1.25f;       // real seconds after the win
    static constexpr float kGiftCloseDelay = 2.5f;   // real seconds after the gift panel
    static constexpr float kGiftRevealDelay = 0.5f;  // real seconds after the video

    int LevelCount = 0;                    // the track step: the level number shown, minus one
    std::vector<engine::Sprite*> Sprites;  // by track gun
    std::vector<int> UnlockedID;           // the shop gun each track gun unlocks
    engine::Ref<engine::Slider> UISlider;  // 0 to 100
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::GameObject> NewUnlock;
    engine::Ref<engine::GameObject> NewParticle;
    float TargetValue = 0;
    bool LerpSlider = false;  // this level's fill has started
    engine::Ref<engine::Text> unlocktext;
    std::string GUnName;
    engine::Ref<engine::GameObject> FreeRewards;  // the gift panel
    std::vector<engine::Sprite*> SkinSprites;     // by skin
    std::vector<int> SkinID;                      // skins still locked
    std::vector<int> GunID;                       // guns still locked
    bool AvailableGun = false;
    int RewardID = 0;  // the gift skin
    engine::Ref<engine::Image> RewardImage;
    engine::Ref<engine::GameObject> Giftbox;
    engine::Ref<engine::GameObject> RewardUnlock;
    bool ShowRewards = false;  // this level's gift panel is scheduled
    engine::Ref<engine::GameObject> CloseButton;

    // When the level starts: what is still locked, and the track for this level.
    void GetLockedData();
    void GetData();
    // One step of the fill, as the repeating call "SliderLerp".
    void SliderLerp();
    void SelectRewards();
    // Opens the gift a moment later: the drawn skin is unlocked and worn.
    void GiveRewards();
    // Closes the gift panel and brings the banner back.
    void Close();

    // The four track guns' names, in track order.
    static const std::string& TrackGunName(int trackGun);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartFillWhenWon();
    void ScheduleGiftWhenWon();
    void UnlockTrackGun(int trackGun);
    engine::Routine WaitforFreeRewards();
    engine::Routine WaitForSecoundToReward();
};
