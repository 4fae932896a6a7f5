#pragma once
#include "platform/core/Component.h"

namespace ORVANE::Utilities {

// The settings screen's buttons: the sound toggle and the three web pages.
class SettingsManager : public engine::Component {
    ENGINE_TYPE(SettingsManager, engine::Component)
public:
    void ToggleSound();
    void OpenPrivacyPolicy();
    void OpenAppURL();
    void OpenMoreGames();

protected:
    // First frame: the saved mute state, or the settings asset's when none was saved, applies.
    void Start() override;
};

}  // namespace ORVANE::Utilities
