#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "foundation/ChildLookup.h"
#include "platform/core/Ref.h"
#include "platform/prefs/CachedPrefInt.h"
#include "progression/UIState.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Sprite;
}  // namespace engine

// The selection screen reached from the main panel: a gun page, where any unlocked gun is
// equipped, and a skin page, where unlocked skins are worn and the highlighted locked skin is
// bought for coins. Everything it knows is in the preference store.
class Characters : public engine::Component {
    ENGINE_TYPE(Characters, engine::Component)
public:
    inline static const std::string TotalCoin = "TotalCoins";
    inline static const std::string GunPrefs = "CharacterGun";
    inline static const std::string SkinPrefs = "CharacterSkin";
    inline static const std::string SelectGun = "SelectedGunIndex";
    inline static const std::string SelectSkin = "SelectedSkinIndex";
    static constexpr int kGunCount = 6;
    static constexpr int kSkinCount = 7;

    bool SelectionON = false;
    bool IsPurchasing = false;  // a purchase result is up; the item lists hide meanwhile
    int TotalCoins = 0;
    std::vector<engine::Ref<engine::Image>> GunButtons;   // item frames, by gun
    std::vector<engine::Ref<engine::Image>> SkinButtons;  // item frames, by skin
    engine::Sprite* SelectedSprite = nullptr;
    engine::Sprite* SelectedLockSprite = nullptr;
    engine::Sprite* DefaultSprite = nullptr;
    engine::Sprite* DefaultLockSprite = nullptr;
    UIState SetState = UIState::GunState;
    engine::Ref<engine::ScrollRect> ScrollRects;
    engine::Ref<engine::GameObject> GunContent;
    engine::Ref<engine::GameObject> SkinContent;
    std::vector<engine::Ref<engine::GameObject>> GunLocked;   // lock overlays, by gun
    std::vector<engine::Ref<engine::GameObject>> SkinLocked;  // lock overlays, by skin
    engine::Ref<engine::Button> GunButton;                    // the page tabs
    engine::Ref<engine::Button> SkinButton;
    engine::Sprite* SelectedTabSprite = nullptr;
    engine::Sprite* NormalTabSprite = nullptr;
    int GunID = 0;   // highlighted on the gun page
    int SkinID = 0;  // highlighted on the skin page
    engine::Ref<engine::GameObject> MainPanel;
    engine::Ref<engine::GameObject> PropPanel;
    engine::Ref<engine::GameObject> CongratulationPanel;
    engine::Ref<engine::GameObject> SorryPanel;
    engine::Ref<engine::GameObject> BuyButton;
    int SkinPrize = 0;  // the price of any skin

    // ---- controls
    void OpenGunSelection();
    void OpenSkinSelection();
    void SwitchToGun();
    void SwitchToSkin();
    void CheckProps(int Index);
    void Purchase();
    void Cancel();
    void BackButton();

    // ---- the refresh
    void CheckValues();
    void CheckLocks();
    void SetValues(UIState state);

protected:
    void Start() override;
    void Update() override;

private:
    void Open(UIState state);
    void SwitchTo(UIState state);
    void BuySkin();
    // Whether "<prefix><index>" is set; what was read is kept until a preference changes.
    static bool Unlocked(std::vector<engine::CachedPrefInt>& saved, const std::string& prefix, int index);
    bool GunUnlocked(int index);
    bool SkinUnlocked(int index);

    static constexpr int kCachedUnlocks = 64;  // indices kept per list; any other is read each time
    engine::CachedPrefInt coins_{TotalCoin};
    std::vector<engine::CachedPrefInt> gunUnlocks_;
    std::vector<engine::CachedPrefInt> skinUnlocks_;
    std::vector<ChildLookup<engine::Image>> lockPictures_;  // each lock overlay's picture, by skin
};
