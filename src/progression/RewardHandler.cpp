/*
 * Drives what finishing a level earns. GetLockedData has to run first: it works out LevelCount and
 * the lists of locked items, and through GetData sets the bar to this level's starting value.
 * Update then watches for the win and starts two independent sequences, each guarded by its own
 * flag: the bar fill, whose last step may save a gun, and the delayed gift panel. GiveRewards
 * draws a skin from SkinID and saves it. Unlocks and selections are handed on through Prefs keys.
 */
#include "progression/RewardHandler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ads/AdManager.h"
#include "level/GameHandler.h"
#include "level/PopupClosing.h"
#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Prefs;

ENGINE_DEFINE_TYPE(RewardHandler, "RewardHandler") {
    using R = RewardHandler;
    type.Field("LevelCount", &R::LevelCount)
        .Field("Sprites", &R::Sprites)
        .Field("UnlockedID", &R::UnlockedID)
        .Field("UISlider", &R::UISlider)
        .Field("Background", &R::Background)
        .Field("Fill", &R::Fill)
        .Field("NewUnlock", &R::NewUnlock)
        .Field("NewParticle", &R::NewParticle)
        .Field("TargetValue", &R::TargetValue)
        .Field("LerpSlider", &R::LerpSlider)
        .Field("unlocktext", &R::unlocktext)
        .Field("GUnName", &R::GUnName)
        .Field("FreeRewards", &R::FreeRewards)
        .Field("SkinSprites", &R::SkinSprites)
        .Field("SkinID", &R::SkinID)
        .Field("GunID", &R::GunID)
        .Field("AvailableGun", &R::AvailableGun)
        .Field("RewardID", &R::RewardID)
        .Field("RewardImage", &R::RewardImage)
        .Field("Giftbox", &R::Giftbox)
        .Field("RewardUnlock", &R::RewardUnlock)
        .Field("ShowRewards", &R::ShowRewards)
        .Field("CloseButton", &R::CloseButton);
    type.Operation("GetLockedData", &R::GetLockedData)
        .Operation("GetData", &R::GetData)
        .Operation("SliderLerp", &R::SliderLerp)
        .Operation("SelectRewards", &R::SelectRewards)
        .Operation("GiveRewards", &R::GiveRewards)
        .Operation("Close", &R::Close);
}

namespace {

constexpr int kStepsPerGun = 3;
// LevelCount 11, the twelfth level, is the last step of the last track gun: 3 * 4 - 1.
constexpr int kLastTrackLevel = kStepsPerGun * RewardHandler::kTrackGuns - 1;  // 11
constexpr int kLastFillLevel = 14;
// Indexed by LevelCount % kStepsPerGun. Within a gun each start equals the target before it, so
// the bar resumes where the last level left it: LevelCount 4 is track gun 1, step 1, and fills
// from 50 to 75.
constexpr std::array<float, kStepsPerGun> kStartValue{0, 50, 75};
constexpr std::array<float, kStepsPerGun> kTargetValue{50, 75, 100};
// Compared with LevelCount, which is one less than the level number, so the entry 3 means level 4.
constexpr std::array<int, 5> kGiftLevels{3, 6, 9, 12, 15};

std::string ToUnlockLabel(float remaining, const std::string& gun) {
    return engine::NumberFormat::Plain(remaining) + " % TO UNLOCK " + gun;
}

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) target->SetActive(shown);
}

}  // namespace

const std::string& RewardHandler::TrackGunName(int trackGun) {
    static const std::array<std::string, kTrackGuns> names{"M416 GUN", "AK56 GUN", "SHOTGUN", "PISTOL"};
    // Out-of-range indices take the nearest end: -1 gives the first name, 9 the last.
    return names[size_t(std::clamp(trackGun, 0, kTrackGuns - 1))];
}

void RewardHandler::Awake() { Instance = this; }

void RewardHandler::OnDestroy() {
    // Another handler may have replaced this one in Instance by now, and its registration must
    // survive.
    if (Instance.get() == this) Instance.reset();
}

void RewardHandler::GetLockedData() {
    // Both lists are appended to and not cleared here, so a second call would enter the same items
    // twice and skew the gift draw.
    for (int skin = 0; skin < kSkinCount; ++skin) {
        if (Prefs::GetInt(SkinPrefs + std::to_string(skin)) == 0) SkinID.push_back(skin);
    }
    for (int gun = 0; gun < kGunCount; ++gun) {
        if (Prefs::GetInt(GunPrefs + std::to_string(gun)) == 0) GunID.push_back(gun);
    }
    // Has to precede GetData, which derives the gun and step from it. Without a GameHandler the
    // field keeps its present value.
    if (GameHandler* level = GameHandler::Instance.get()) LevelCount = level->LevelNo - 1;
    GetData();
    AvailableGun = !GunID.empty();
}

void RewardHandler::GetData() {
    // A negative count would give a negative remainder, and the cast to size_t would then index
    // far outside the tables.
    if (LevelCount < 0) return;
    if (LevelCount > kLastTrackLevel) {
        if (engine::Slider* bar = UISlider.get()) bar->gameObject().SetActive(false);
        return;
    }
    const int trackGun = LevelCount / kStepsPerGun;
    const int step = LevelCount % kStepsPerGun;
    GUnName = TrackGunName(trackGun);
    if (size_t(trackGun) < Sprites.size()) {
        if (engine::Image* back = Background.get()) back->SetSprite(Sprites[size_t(trackGun)]);
        if (engine::Image* fill = Fill.get()) fill->SetSprite(Sprites[size_t(trackGun)]);
    }
    if (engine::Slider* bar = UISlider.get()) bar->SetValue(kStartValue[size_t(step)]);
    TargetValue = kTargetValue[size_t(step)];
    // LevelCount 2 starts at 75, so the label reads "25 % TO UNLOCK M416 GUN".
    if (engine::Text* label = unlocktext.get()) label->SetText(ToUnlockLabel(100 - kStartValue[size_t(step)], GUnName));
}

void RewardHandler::Update() {
    StartFillWhenWon();
    ScheduleGiftWhenWon();
}

void RewardHandler::StartFillWhenWon() {
    GameHandler* level = GameHandler::Instance.get();
    // LerpSlider makes this a one-time start; without it each frame after the win would add
    // another repeating call.
    if (!level || LevelCount > kLastFillLevel || !level->LevelCompleted || LerpSlider) return;
    GameObject* panel = level->M_LevelCompleted.get();
    if (!panel || !panel->activeInHierarchy()) return;
    // SliderLerp ends the repetition by this same string, so the two must stay identical.
    InvokeRepeating("SliderLerp", 0, kFillStep);
    LerpSlider = true;
}

void RewardHandler::ScheduleGiftWhenWon() {
    GameHandler* level = GameHandler::Instance.get();
    const bool giftLevel = std::find(kGiftLevels.begin(), kGiftLevels.end(), LevelCount) != kGiftLevels.end();
    // ShowRewards is the latch here, as the other conditions stay true for many frames after the
    // win.
    if (SkinID.empty() || !giftLevel || !level || !level->LevelCompleted || ShowRewards) return;
    StartCoroutine(WaitforFreeRewards());
    ShowRewards = true;
}

void RewardHandler::SliderLerp() {
    engine::Slider* bar = UISlider.get();
    // The exact comparison works because starts and targets are whole numbers and the step is 1.
    // Going from 50 to 75 takes 25 calls; the next one finds the values equal and falls through to
    // the unlock check. With no slider the first call falls through at once.
    if (bar && bar->value() != TargetValue) {
        bar->SetValue(bar->value() + 1);
        const float remaining = 100 - bar->value();
        if (engine::Text* label = unlocktext.get()) {
            label->SetText(remaining > 0 ? ToUnlockLabel(remaining, GUnName) : GUnName + " UNLOCKED !");
        }
        return;
    }
    // Only the third step of a gun unlocks it, at LevelCount 2, 5, 8 and 11; 5 / 3 gives track gun
    // 1.
    if (LevelCount >= 0 && LevelCount <= kLastTrackLevel && LevelCount % kStepsPerGun == kStepsPerGun - 1) {
        UnlockTrackGun(LevelCount / kStepsPerGun);
    }
    CancelInvoke("SliderLerp");
}

// A gun index the shop does not have is refused rather than saved under a key nothing reads.
void RewardHandler::UnlockTrackGun(int trackGun) {
    Show(NewUnlock, true);
    Show(NewParticle, true);
    // A missing entry becomes -1, so it is refused by the same test as a bad index.
    const int gun = size_t(trackGun) < UnlockedID.size() ? UnlockedID[size_t(trackGun)] : -1;
    if (gun < 0 || gun >= kGunCount) {
        engine::Debug::LogError("RewardHandler.UnlockedID[" + std::to_string(trackGun) + "] on '" +
                                gameObject().name() + "' names no gun (0 to " + std::to_string(kGunCount - 1) +
                                "); nothing is unlocked.");
        return;
    }
    // The gun is both unlocked and equipped: gun 3 sets "CharacterGun3" to 1 and
    // "SelectedGunIndex" to 3, the keys the selection screen uses.
    Prefs::SetInt(GunPrefs + std::to_string(gun), 1);
    Prefs::SetInt(SelectGun, gun);
}

engine::Routine RewardHandler::WaitforFreeRewards() {
    co_await engine::WaitForSecondsRealtime{kGiftDelay};
    ORVANE::Ads::AdManager::Instance().HideBannerAd();
    Show(FreeRewards, true);
    co_await engine::WaitForSecondsRealtime{kGiftCloseDelay};
    Show(CloseButton, true);
}

void RewardHandler::SelectRewards() {
    if (SkinID.empty()) return;
    const int position = engine().random().Range(0, int(SkinID.size()));
    // The draw picks a place in the list, not a skin number: with SkinID holding 2, 5, 6, position
    // 1 gives skin 5.
    RewardID = SkinID[size_t(position)];
    if (engine::Image* picture = RewardImage.get(); picture && size_t(RewardID) < SkinSprites.size()) {
        picture->SetSprite(SkinSprites[size_t(RewardID)]);
    }
    // Erased by position, so the same skin can't be drawn again from this list.
    SkinID.erase(SkinID.begin() + position);
}

void RewardHandler::GiveRewards() { StartCoroutine(WaitForSecoundToReward()); }

engine::Routine RewardHandler::WaitForSecoundToReward() {
    co_await engine::WaitForSecondsRealtime{kGiftRevealDelay};
    // The draw must come before the two saves below, which read the RewardID it sets.
    SelectRewards();
    Show(Giftbox, false);
    Show(RewardUnlock, true);
    Prefs::SetInt(SkinPrefs + std::to_string(RewardID), 1);
    Prefs::SetInt(SelectSkin, RewardID);
}

void RewardHandler::Close() {
    ORVANE::Ads::AdManager::Instance().ShowBannerAd();
    if (GameObject* panel = FreeRewards.get()) PopupClosing::Close(*panel);
}
