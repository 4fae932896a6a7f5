/*
 * Runs the screen where guns and skins are chosen and skins are bought with coins. SetState names
 * the list in view, while GunID and SkinID hold the highlighted entries, which can differ from the
 * saved selection while a locked entry is highlighted. Unlocks, selections and the coin balance
 * are kept in Prefs. Update redraws the tabs, lists and locks from this state every frame, so a
 * handler mostly just changes the state and leaves the drawing to it.
 */
#include "progression/Characters.h"

#include "ads/AdManager.h"
#include "level/GameHandler.h"
#include "level/NumberText.h"
#include "level/PopupClosing.h"
#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Prefs;

ENGINE_DEFINE_TYPE(Characters, "Characters") {
    using C = Characters;
    type.Field("SelectionON", &C::SelectionON)
        .Field("IsPurchasing", &C::IsPurchasing)
        .Field("TotalCoins", &C::TotalCoins)
        .Field("GunButtons", &C::GunButtons)
        .Field("SkinButtons", &C::SkinButtons)
        .Field("SelectedSprite", &C::SelectedSprite)
        .Field("SelectedLockSprite", &C::SelectedLockSprite)
        .Field("DefaultSprite", &C::DefaultSprite)
        .Field("DefaultLockSprite", &C::DefaultLockSprite)
        .Field("SetState", &C::SetState)
        .Field("ScrollRects", &C::ScrollRects)
        .Field("GunContent", &C::GunContent)
        .Field("SkinContent", &C::SkinContent)
        .Field("GunLocked", &C::GunLocked)
        .Field("SkinLocked", &C::SkinLocked)
        .Field("GunButton", &C::GunButton)
        .Field("SkinButton", &C::SkinButton)
        .Field("SelectedTabSprite", &C::SelectedTabSprite)
        .Field("NormalTabSprite", &C::NormalTabSprite)
        .Field("GunID", &C::GunID)
        .Field("SkinID", &C::SkinID)
        .Field("MainPanel", &C::MainPanel)
        .Field("PropPanel", &C::PropPanel)
        .Field("CongratulationPanel", &C::CongratulationPanel)
        .Field("SorryPanel", &C::SorryPanel)
        .Field("BuyButton", &C::BuyButton)
        .Field("SkinPrize", &C::SkinPrize);
    type.Operation("OpenGunSelection", &C::OpenGunSelection)
        .Operation("OpenSkinSelection", &C::OpenSkinSelection)
        .Operation("SwitchToGun", &C::SwitchToGun)
        .Operation("SwitchToSkin", &C::SwitchToSkin)
        .Operation("CheckProps", &C::CheckProps)
        .Operation("Purchase", &C::Purchase)
        .Operation("Cancel", &C::Cancel)
        .Operation("BackButton", &C::BackButton)
        .Operation("CheckValues", &C::CheckValues)
        .Operation("CheckLocks", &C::CheckLocks)
        .Operation("SetValues", &C::SetValues);
}

namespace {

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) target->SetActive(shown);
}

void Picture(engine::Image* image, engine::Sprite* sprite) {
    if (image) image->SetSprite(sprite);
}

bool IsSkin(int index) { return index >= 0 && index < Characters::kSkinCount; }
bool IsGun(int index) { return index >= 0 && index < Characters::kGunCount; }

}  // namespace

// The position in saved must match the number in the key, so the loop fills every gap up to the
// index: asking for 3 on an empty list adds entries 0, 1, 2 and 3.
bool Characters::Unlocked(std::vector<engine::CachedPrefInt>& saved, const std::string& prefix, int index) {
    // Indices outside the cached range are read straight from Prefs, which also keeps a negative
    // index from turning into a huge size_t below.
    if (index < 0 || index >= kCachedUnlocks) return Prefs::GetInt(prefix + std::to_string(index)) != 0;
    while (saved.size() <= size_t(index)) saved.emplace_back(prefix + std::to_string(saved.size()));
    return saved[size_t(index)].Get() != 0;
}

bool Characters::GunUnlocked(int index) { return Unlocked(gunUnlocks_, GunPrefs, index); }
bool Characters::SkinUnlocked(int index) { return Unlocked(skinUnlocks_, SkinPrefs, index); }

// Skin 0 and guns 0 and 1 are always there to choose.
void Characters::Start() {
    TotalCoins = coins_.Get();
    // Saved like any other unlock, so the other methods need no special case for the starting
    // items.
    if (!SkinUnlocked(0)) Prefs::SetInt(SkinPrefs + "0", 1);
    for (int gun : {0, 1}) {
        if (!GunUnlocked(gun)) Prefs::SetInt(GunPrefs + std::to_string(gun), 1);
    }
    // The selection is loaded first because CheckLocks draws the highlights and the buy button
    // from GunID and SkinID.
    CheckValues();
    CheckLocks();
}

void Characters::Update() {
    TotalCoins = coins_.Get();
    SetValues(SetState);
    CheckLocks();
}

void Characters::OpenGunSelection() { Open(UIState::GunState); }
void Characters::OpenSkinSelection() { Open(UIState::SkinState); }

// Opening the screen drops a highlight that was never saved: CheckValues puts both IDs back to the
// saved selection before the locks are drawn.
void Characters::Open(UIState state) {
    SetState = state;
    SelectionON = true;
    Show(PropPanel, true);
    if (GameObject* menu = MainPanel.get()) PopupClosing::Close(*menu);
    CheckValues();
    CheckLocks();
}

void Characters::SwitchToGun() { SwitchTo(UIState::GunState); }
void Characters::SwitchToSkin() { SwitchTo(UIState::SkinState); }

// Unlike Open, this does not reload the IDs, so a locked skin stays highlighted while the player
// looks at the guns. The tabs and lists follow at the next Update.
void Characters::SwitchTo(UIState state) {
    SetState = state;
    if (engine::ScrollRect* scroll = ScrollRects.get()) scroll->SetVerticalNormalizedPosition(1);
}

void Characters::CheckValues() {
    GunID = Prefs::GetInt(SelectGun);
    SkinID = Prefs::GetInt(SelectSkin);
}

void Characters::SetValues(UIState state) {
    const bool skins = state == UIState::SkinState;
    if (engine::Button* tab = SkinButton.get()) {
        // The tab of the list in view is disabled and the other one enabled, so a tap can only
        // lead to the other list.
        tab->SetInteractable(!skins);
        Picture(tab->image(), skins ? SelectedTabSprite : NormalTabSprite);
    }
    if (engine::Button* tab = GunButton.get()) {
        tab->SetInteractable(skins);
        Picture(tab->image(), skins ? NormalTabSprite : SelectedTabSprite);
    }
    Show(skins ? GunContent : SkinContent, false);
    // While IsPurchasing is set both lists stay hidden; after Cancel clears it, the next Update
    // shows the current one again.
    Show(skins ? SkinContent : GunContent, !IsPurchasing);
    // One scroll view serves both lists, so its content has to change along with the tab.
    GameObject* list = (skins ? SkinContent : GunContent).get();
    if (engine::ScrollRect* scroll = ScrollRects.get(); scroll && list) {
        scroll->SetContent(list->GetComponent<engine::RectTransform>());
    }
}

void Characters::CheckLocks() {
    if (SetState == UIState::GunState) {
        for (size_t gun = 0; gun < GunLocked.size(); ++gun) Show(GunLocked[gun], !GunUnlocked(int(gun)));
        Show(BuyButton, false);
    } else {
        for (size_t skin = 0; skin < SkinLocked.size(); ++skin) Show(SkinLocked[skin], !SkinUnlocked(int(skin)));
        // Offered only for a highlighted skin that is still locked. The range test covers SkinID
        // values loaded from Prefs, which CheckValues does not check.
        Show(BuyButton, IsSkin(SkinID) && !SkinUnlocked(SkinID));
    }
    for (size_t gun = 0; gun < GunButtons.size(); ++gun) {
        Picture(GunButtons[gun].get(), int(gun) == GunID ? SelectedSprite : DefaultSprite);
    }
    for (size_t skin = 0; skin < SkinButtons.size(); ++skin) {
        const bool selected = int(skin) == SkinID;
        Picture(SkinButtons[skin].get(), selected ? SelectedSprite : DefaultSprite);
        // SkinLocked may be shorter than SkinButtons; a skin beyond its end simply has no overlay
        // to redraw.
        GameObject* overlay = skin < SkinLocked.size() ? SkinLocked[skin].get() : nullptr;
        if (overlay) {
            // Each skin has its own lookup slot, which must exist before Find is called on it.
            if (lockPictures_.size() <= skin) lockPictures_.resize(skin + 1);
            Picture(lockPictures_[skin].Find(overlay, true), selected ? SelectedLockSprite : DefaultLockSprite);
        }
    }
}

// Indices outside the lists are refused, so no key outside the saved table is ever written.
void Characters::CheckProps(int Index) {
    const bool skins = SetState == UIState::SkinState;
    if (skins ? !IsSkin(Index) : !IsGun(Index)) {
        engine::Debug::LogWarning("Characters.CheckProps: " + std::to_string(Index) + " is no " +
                                  (skins ? "skin" : "gun") + " index; the tap is ignored.");
        return;
    }
    if (skins) {
        // Set before the unlock test, because Purchase buys whichever skin is highlighted.
        SkinID = Index;
        if (!SkinUnlocked(SkinID)) return;  // highlighted only; the buy control offers it
        Show(BuyButton, false);
        Prefs::SetInt(SelectSkin, SkinID);
        return;
    }
    GunID = Index;
    // A locked gun is highlighted only; the saved choice and the weapon in the level stay as they
    // were.
    if (!GunUnlocked(GunID)) return;
    Prefs::SetInt(SelectGun, GunID);
    if (GameHandler* level = GameHandler::Instance.get()) level->ActiveWeapon(Prefs::GetInt(SelectGun));
}

void Characters::Purchase() {
    // Both checks come before IsPurchasing is set, since that flag hides the lists and a refused
    // purchase should leave them in view.
    if (SetState == UIState::SkinState && !IsSkin(SkinID)) {
        engine::Debug::LogError("Characters.Purchase: the highlighted skin " + std::to_string(SkinID) +
                                " is no skin index; nothing is bought.");
        return;
    }
    // A negative price would pass the balance test and add coins: 100 coins at a price of -50
    // would become 150.
    if (SkinPrize < 0) {
        engine::Debug::LogError("Characters.SkinPrize on '" + gameObject().name() + "' is negative (" +
                                std::to_string(SkinPrize) + "); nothing is bought.");
        return;
    }
    IsPurchasing = true;
    if (SetState == UIState::GunState) return;  // guns come from the reward track only
    BuySkin();
}

void Characters::BuySkin() {
    TotalCoins = coins_.Get();
    // A balance equal to the price is enough: 500 coins at a price of 500 leave 0.
    if (TotalCoins < SkinPrize) {
        Show(CongratulationPanel, false);
        Show(SorryPanel, true);
        return;
    }
    Prefs::SetInt(SkinPrefs + std::to_string(SkinID), 1);
    TotalCoins -= SkinPrize;
    Prefs::SetInt(TotalCoin, TotalCoins);
    Prefs::SetInt(SelectSkin, SkinID);
    GameHandler* level = GameHandler::Instance.get();
    engine::Image* counter = level ? level->TargetImage.get() : nullptr;
    // Update redraws this screen only, so the level's coin counter is given the new balance here.
    // Without a level, a counter image or a text under it, the step is skipped and the purchase
    // still stands.
    if (auto* balance = counter ? counter->GetComponentInChildren<engine::Text>(true) : nullptr) {
        balance->SetText(NumberText::TwoDigits(TotalCoins));
    }
    // Redraws the locks within this call instead of waiting for the next Update.
    CheckLocks();
    Show(CongratulationPanel, true);
    Show(SorryPanel, false);
}

void Characters::Cancel() {
    IsPurchasing = false;
    Show(CongratulationPanel, false);
    Show(SorryPanel, false);
}

// SetState and the highlighted IDs are left alone here; the next Open sets the list and reloads
// the IDs.
void Characters::BackButton() {
    Show(MainPanel, true);
    if (GameObject* screen = PropPanel.get()) PopupClosing::Close(*screen);
    SelectionON = false;
    ORVANE::Ads::AdManager::Instance().ShowBannerAd();
}
