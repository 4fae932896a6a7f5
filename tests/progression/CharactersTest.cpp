// The gun and skin shop on the level-flow scene: what it unlocks, equips and sells, and what it
// refuses.
#include <gtest/gtest.h>

#include <ostream>

#include "level/LevelRun.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/Characters.h"

namespace {

using engine::GameObject;
using level_testing::LevelRun;

// Drives the shop component through its public methods and fields on a loaded level scene, then
// checks the saved preferences and which objects are shown. The fixture builds the shop's objects
// by hand under the scene's canvas, so a test first saves the preferences it needs, then calls
// Load, then opens a page. Taps are made as direct calls such as CheckProps and Purchase, and a
// frame is run before checks of anything the shop refreshes frame by frame. The purchase cases
// share one body and differ in the starting balance.
constexpr int kPrice = 500;

class ShopTest : public ::testing::Test {
protected:
    // Preferences the shop should start from must be saved before this call. The scene has to
    // exist before Wire runs, because Wire looks up the canvas and the main panel by path.
    void Load() {
        run.Load();
        Wire();
        run.Frame();  // the shop's first frame
    }
    // The active flag is applied before the caller adds components, so a component added to an
    // object made inactive starts out on an inactive object.
    GameObject& Make(const std::string& name, engine::Transform& parent, bool active = true) {
        GameObject& made = run.engine().CreateObject(name, &parent);
        made.SetActive(active);
        return made;
    }
    void Wire() {
        engine::Transform& canvas = run.At("Canvas").transform();
        GameObject& screen = Make("Shop", canvas, false);
        // The logic sits beside the screen, not below it: the screen starts inactive, and anything
        // under it is inactive in the hierarchy too.
        shop = &Make("ShopLogic", canvas).AddComponent<Characters>();
        shop->PropPanel = &screen;
        shop->MainPanel = &run.At("Canvas/MainPanel");
        shop->SelectedSprite = selected.get();
        shop->DefaultSprite = plain.get();
        shop->SelectedLockSprite = selectedLock.get();
        shop->DefaultLockSprite = plainLock.get();
        shop->SelectedTabSprite = selected.get();
        shop->NormalTabSprite = plain.get();
        GameObject& scroll = Make("Scroll", screen.transform());
        shop->ScrollRects = &scroll.AddComponent<engine::ScrollRect>();
        GameObject& guns = Make("Guns", scroll.transform());
        guns.AddComponent<engine::RectTransform>();
        GameObject& skins = Make("Skins", scroll.transform());
        skins.AddComponent<engine::RectTransform>();
        shop->GunContent = &guns;
        shop->SkinContent = &skins;
        // Items are added in index order, so position n in the button and lock lists is the gun
        // behind the key "CharacterGun" plus n. The skins follow the same rule.
        for (int gun = 0; gun < Characters::kGunCount; ++gun) AddItem(guns, gun, shop->GunButtons, shop->GunLocked);
        for (int skin = 0; skin < Characters::kSkinCount; ++skin)
            AddItem(skins, skin, shop->SkinButtons, shop->SkinLocked);
        shop->GunButton = &Tab(screen, "GunTab");
        shop->SkinButton = &Tab(screen, "SkinTab");
        shop->BuyButton = &Make("Buy", screen.transform());
        shop->CongratulationPanel = &Make("Congratulations", screen.transform(), false);
        shop->SorryPanel = &Make("Sorry", screen.transform(), false);
        shop->SkinPrize = kPrice;
    }
    // Appends to both lists in step, so frames[i] and locks[i] belong to the same item. The index
    // only names the object; the position in the lists comes from the order of calls.
    void AddItem(GameObject& list, int index, std::vector<engine::Ref<engine::Image>>& frames,
                 std::vector<engine::Ref<GameObject>>& locks) {
        GameObject& item = Make("Item " + std::to_string(index), list.transform());
        frames.emplace_back(&item.AddComponent<engine::Image>());
        // The lock starts hidden, so a test that finds it shown knows the shop switched it on.
        GameObject& lock = Make("Lock", item.transform(), false);
        Make("Picture", lock.transform()).AddComponent<engine::Image>();
        locks.emplace_back(&lock);
    }
    engine::Button& Tab(GameObject& screen, const std::string& name) {
        GameObject& tab = Make(name, screen.transform());
        tab.AddComponent<engine::Image>();
        return tab.AddComponent<engine::Button>();
    }
    // Takes the parents into account: an item that is itself active still counts as hidden while
    // its page or the whole screen is closed. A false result is therefore only about the lock when
    // the page is open.
    bool Shown(const engine::Ref<GameObject>& object) { return object->activeInHierarchy(); }
    // The lock object has no image of its own, so the search ends at its Picture child; the true
    // argument lets it find the picture while the lock is hidden.
    engine::Sprite* LockPicture(int skin) {
        return shop->SkinLocked[size_t(skin)]->GetComponentInChildren<engine::Image>(true)->sprite();
    }

    LevelRun run;
    // Null until Load has run Wire.
    Characters* shop = nullptr;
    // Each sprite is an object of its own, so the tests compare pointers and not colours.
    std::shared_ptr<engine::Sprite> selected = engine::Sprite::FromColor({1, 1, 0, 1});
    std::shared_ptr<engine::Sprite> plain = engine::Sprite::FromColor({1, 1, 1, 1});
    std::shared_ptr<engine::Sprite> selectedLock = engine::Sprite::FromColor({1, 0, 0, 1});
    std::shared_ptr<engine::Sprite> plainLock = engine::Sprite::FromColor({0, 0, 0, 1});
};

TEST_F(ShopTest, AFreshInstallGetsSkinZeroAndGunsZeroAndOne) {
    Load();
    EXPECT_EQ(run.Saved("CharacterSkin0"), 1);
    EXPECT_EQ(run.Saved("CharacterGun0"), 1);
    EXPECT_EQ(run.Saved("CharacterGun1"), 1);
    // These keys must be absent altogether; a stored 0 would fail here.
    for (int skin = 1; skin < Characters::kSkinCount; ++skin)
        EXPECT_FALSE(run.HasSaved("CharacterSkin" + std::to_string(skin)));
    for (int gun = 2; gun < Characters::kGunCount; ++gun)
        EXPECT_FALSE(run.HasSaved("CharacterGun" + std::to_string(gun)));
    EXPECT_EQ(shop->GunID, 0);
    EXPECT_EQ(shop->SkinID, 0);
}

TEST_F(ShopTest, TheGunPageShowsLocksAndHighlightsTheEquippedGun) {
    // Gun 1 is unlocked on a fresh install but is not the default 0, so a highlight on it must
    // come from the saved value.
    run.Save("SelectedGunIndex", 1);
    Load();
    shop->OpenGunSelection();
    run.Frame();
    EXPECT_TRUE(Shown(shop->PropPanel));
    EXPECT_FALSE(Shown(shop->GunLocked[1]));
    EXPECT_TRUE(Shown(shop->GunLocked[2]));
    EXPECT_FALSE(Shown(shop->BuyButton));
    EXPECT_EQ(shop->GunButtons[1]->sprite(), selected.get());
    EXPECT_EQ(shop->GunButtons[0]->sprite(), plain.get());
    EXPECT_FALSE(shop->GunButton->interactable());
    EXPECT_TRUE(shop->SkinButton->interactable());
    EXPECT_TRUE(Shown(shop->GunContent));
    EXPECT_FALSE(Shown(shop->SkinContent));
}

// The shop keeps what it read until a preference changes: unlocks and locks made elsewhere
// (the reward track, a reset) show at the next frame.
TEST_F(ShopTest, UnlocksAndLocksSavedElsewhereShowAtTheNextFrame) {
    Load();
    shop->OpenGunSelection();
    run.Frame();
    EXPECT_TRUE(Shown(shop->GunLocked[3]));
    run.Save("CharacterGun3", 1);
    run.Frame();
    EXPECT_FALSE(Shown(shop->GunLocked[3]));
    // A deleted key has to read as locked again, just like one that was never written.
    engine::Prefs::DeleteKey("CharacterGun3");
    run.Frame();
    EXPECT_TRUE(Shown(shop->GunLocked[3]));
    shop->OpenSkinSelection();
    run.Frame();
    EXPECT_TRUE(Shown(shop->SkinLocked[2]));
    run.Save("CharacterSkin2", 1);
    run.Frame();
    EXPECT_FALSE(Shown(shop->SkinLocked[2]));
}

TEST_F(ShopTest, ATapOnALockedItemNeverChangesTheSavedSelection) {
    Load();
    shop->OpenGunSelection();
    // Gun 4 is locked: the highlight moves to it, but the saved choice still reads 0. The same
    // call with the unlocked gun 1 does save.
    shop->CheckProps(4);
    EXPECT_EQ(shop->GunID, 4);
    EXPECT_EQ(run.Saved("SelectedGunIndex"), 0);
    shop->CheckProps(1);
    EXPECT_EQ(run.Saved("SelectedGunIndex"), 1);
    shop->SwitchToSkin();
    shop->CheckProps(3);
    run.Frame();
    EXPECT_EQ(shop->SkinID, 3);
    EXPECT_FALSE(run.HasSaved("SelectedSkinIndex"));
    EXPECT_TRUE(Shown(shop->BuyButton));
    // Both skins are locked, but only the tapped one gets the selected lock picture.
    EXPECT_EQ(LockPicture(3), selectedLock.get());
    EXPECT_EQ(LockPicture(4), plainLock.get());
    EXPECT_EQ(shop->GunID, 1);  // each page keeps its own highlight
}

// The counter is the balance text expected after a sale; it is not looked at when bought is false.
struct PurchaseCase {
    const char* name;
    int coins;
    bool bought;
    const char* counter;
};

// googletest finds this function by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

class PurchaseTest : public ShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, ASkinIsBoughtOnlyWhenTheBalanceCoversThePrice) {
    const PurchaseCase& purchase = GetParam();
    run.Save("TotalCoins", purchase.coins);
    Load();
    shop->OpenSkinSelection();
    // Skin 5 is still locked, so the tap only highlights it, and that highlight tells Purchase
    // what to buy.
    shop->CheckProps(5);
    shop->Purchase();
    run.Frame();
    EXPECT_EQ(run.Saved("TotalCoins"), purchase.bought ? purchase.coins - kPrice : purchase.coins);
    EXPECT_EQ(run.Saved("CharacterSkin5"), purchase.bought ? 1 : 0);
    EXPECT_EQ(run.Saved("SelectedSkinIndex"), purchase.bought ? 5 : 0);
    EXPECT_EQ(Shown(shop->CongratulationPanel), purchase.bought);
    EXPECT_EQ(Shown(shop->SorryPanel), !purchase.bought);
    EXPECT_FALSE(Shown(shop->SkinContent));  // hidden while the result is up
    EXPECT_EQ(Shown(shop->BuyButton), !purchase.bought);
    if (purchase.bought) {
        EXPECT_EQ(run.Get<engine::Text>("Canvas/CoinCounter/Balance").text(), purchase.counter);
    }
    shop->Cancel();
    run.Frame();
    EXPECT_TRUE(Shown(shop->SkinContent));
    EXPECT_FALSE(Shown(shop->CongratulationPanel) || Shown(shop->SorryPanel));
}

// The balances sit around the price of 500: 499 is refused, 500 leaves 0, shown as "00", and 505
// leaves 5, shown as "05", padded to two digits.
INSTANTIATE_TEST_SUITE_P(Balances, PurchaseTest,
                         ::testing::Values(PurchaseCase{"OneCoinShort", kPrice - 1, false, ""},
                                           PurchaseCase{"ExactlyThePrice", kPrice, true, "00"},
                                           PurchaseCase{"FiveLeft", kPrice + 5, true, "05"}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& named) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold no spaces.
                             return std::string(named.param.name);
                         });

TEST_F(ShopTest, SwitchingTabsScrollsToTheTopOfTheNewList) {
    Load();
    shop->OpenGunSelection();
    // Scrolled well down first, so that the position 1, the top, shows the switch moved it.
    shop->ScrollRects->SetVerticalNormalizedPosition(0.2f);
    shop->SwitchToSkin();
    run.Frame();
    EXPECT_EQ(shop->ScrollRects->verticalNormalizedPosition(), 1);
    EXPECT_EQ(shop->ScrollRects->content(), shop->SkinContent->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(shop->SkinButton->interactable());
}

// Damaged saves and bad scene values are refused; no saved key changes.
TEST_F(ShopTest, ANegativePriceOrAnIndexOutsideTheListsBuysNothing) {
    run.Save("TotalCoins", 100);
    // An index past the end of the skins. It must neither be bought nor be replaced by a valid
    // one, so the key still holds 99 at the end.
    run.Save("SelectedSkinIndex", 99);
    Load();
    shop->OpenSkinSelection();
    run.Frame();
    EXPECT_FALSE(Shown(shop->BuyButton));
    shop->Purchase();
    shop->CheckProps(-1);
    shop->CheckProps(7);
    // With a price of -50 a bare comparison would accept the purchase and the subtraction would
    // raise the balance from 100 to 150. The expected balance stays 100.
    shop->SkinPrize = -50;
    shop->CheckProps(4);
    shop->Purchase();
    run.Frame();
    EXPECT_EQ(run.Saved("TotalCoins"), 100);
    EXPECT_EQ(run.Saved("SelectedSkinIndex"), 99);
    EXPECT_FALSE(run.HasSaved("CharacterSkin4"));
    EXPECT_FALSE(run.HasSaved("CharacterSkin99"));
    EXPECT_FALSE(Shown(shop->CongratulationPanel) || Shown(shop->SorryPanel));
}

TEST_F(ShopTest, LeavingTheScreenBringsTheMainPanelBack) {
    Load();
    shop->OpenGunSelection();
    // No frame runs before the checks, so leaving has to take effect within the call itself.
    shop->BackButton();
    EXPECT_TRUE(Shown(shop->MainPanel));
    EXPECT_FALSE(shop->SelectionON);
}

}  // namespace
