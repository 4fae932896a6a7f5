// Coins: crediting coin icons, the two level-end payouts and the confetti of the won panel.
#include "foundation/SSTools.h"
#include "level/GameHandler.h"
#include "level/NumberText.h"
#include "platform/core/Time.h"
#include "platform/math/Saturating.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "weapons/WeaponHandler.h"

using engine::GameObject;

namespace {
constexpr float kPayoutStep = 0.1f;  // game seconds between coin icons
constexpr float kShortestConfettiGap = 0.25f;
constexpr float kLongestConfettiGap = 1.5f;
}  // namespace

void GameHandler::UpdateScore() {
    TotalCount = engine::Mathf::SaturatingAdd(TotalCount, kCoinsPerIcon);
    if (StartGame) {
        LiveCount = engine::Mathf::SaturatingAdd(LiveCount, kCoinsPerIcon);
        if (engine::Text* text = LiveCountText.get()) text->SetText(NumberText::TwoDigits(LiveCount));
    }
    engine::Prefs::SetInt(TotalCoin, TotalCount);
    ShowCoinBalance();
}

// Requests raised when an advert closes start on the next frame.
void GameHandler::StartPayouts() {
    if (Doubled) {
        InvokeRepeating("AddStack", 0, kPayoutStep);
        Doubled = false;
    }
    if (Bonus) {
        InvokeRepeating("AddBonus", 0, kPayoutStep);
        Bonus = false;
    }
}

// Both payouts share one counter; the first to reach the target ends every scheduled call.
// A target that is not a whole number of icons still ends the payout.
void GameHandler::AddStack() {
    if (StackAdded >= ADDStack) {
        if (GameObject* claim = ClaimButton.get()) claim->SetActive(false);
        CancelInvoke();
        return;
    }
    SpawnCoinIcon();
    StackAdded += kCoinsPerIcon;
}

void GameHandler::AddBonus() {
    if (StackAdded >= ADDStack) {
        CancelInvoke();
        return;
    }
    SpawnCoinIcon();
    StackAdded += kCoinsPerIcon;
}

GameObject* GameHandler::SpawnCoinIcon() {
    GameObject* icon = UIImage.get();
    engine::Canvas* canvas = CanvasTransforms.get();
    if (!icon || !canvas) return nullptr;
    GameObject& copy = engine::Instantiate(*icon, &canvas->transform());
    if (GameObject* claim = ClaimButton.get()) copy.transform().SetPosition(claim->transform().position());
    return &copy;
}

void GameHandler::AdvanceConfetti() {
    if (ConfettiTime > Delaytime) {
        StartConfetti();
        ConfettiTime = 0;
        Delaytime = engine().random().Range(kShortestConfettiGap, kLongestConfettiGap);
    } else {
        ConfettiTime += engine::Time::unscaledDeltaTime();
    }
}

void GameHandler::StartConfetti() {
    WeaponHandler* rig = WeaponHandler::Instance.get();
    engine::Transform* holder = rig ? rig->WeaponHolder.get() : nullptr;
    if (Particles.empty() || !holder) return;
    engine::Random& random = engine().random();
    GameObject* effect = Particles[random.Range(0, int(Particles.size()))].get();
    if (!effect) return;
    GameObject& burst = engine::Instantiate(*effect, holder);
    const float x = random.Range(-2.0f, 2.0f);
    const float y = random.Range(0.0f, 1.5f);
    burst.transform().SetLocalPosition({x, y, 0});
}

void GameHandler::MoreWeapon() {
    if (engine::FindGameObject("Message(Clone)")) return;  // a toast is already on screen
    SSTools::ShowMessage("MORE WEAPONS COMING SOON..!", SSTools::Position::center, SSTools::Time::twoSecond);
}
