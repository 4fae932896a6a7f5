#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The end-of-level reward track. The level hub asks it, when the level starts, which guns and
// skins are still locked.
class RewardHandler : public engine::Component {
    ENGINE_TYPE(RewardHandler, engine::Component)
public:
    inline static engine::Ref<RewardHandler> Instance;
    static constexpr int kSkinCount = 7;
    static constexpr int kGunCount = 6;

    int LevelCount = 0;       // the track step: the level number shown, minus one
    std::vector<int> SkinID;  // skins still locked
    std::vector<int> GunID;   // guns still locked
    bool AvailableGun = false;

    void GetLockedData();

protected:
    void Awake() override;
    void OnDestroy() override;
};
