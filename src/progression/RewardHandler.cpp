#include "progression/RewardHandler.h"

#include <string>

#include "level/GameHandler.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(RewardHandler, "RewardHandler") {
    type.Field("LevelCount", &RewardHandler::LevelCount)
        .Field("SkinID", &RewardHandler::SkinID)
        .Field("GunID", &RewardHandler::GunID)
        .Field("AvailableGun", &RewardHandler::AvailableGun);
    type.Operation("GetLockedData", &RewardHandler::GetLockedData);
}

void RewardHandler::Awake() { Instance = this; }

void RewardHandler::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void RewardHandler::GetLockedData() {
    for (int skin = 0; skin < kSkinCount; ++skin) {
        if (engine::Prefs::GetInt("CharacterSkin" + std::to_string(skin)) == 0) SkinID.push_back(skin);
    }
    for (int gun = 0; gun < kGunCount; ++gun) {
        if (engine::Prefs::GetInt("CharacterGun" + std::to_string(gun)) == 0) GunID.push_back(gun);
    }
    if (GameHandler* level = GameHandler::Instance.get()) LevelCount = level->LevelNo - 1;
    AvailableGun = !GunID.empty();
}
