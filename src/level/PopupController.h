#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine

// A popup that dims the game with a background of its own, laid over the whole canvas directly
// behind the panel and faded in as the panel opens, and that sounds as it opens and closes.
class PopupController : public engine::Component {
    ENGINE_TYPE(PopupController, engine::Component)
public:
    static constexpr const char* kBackgroundName = "PopupBackground";
    static constexpr float kFadeInSeconds = 0.4f;   // real time
    static constexpr float kFadeOutSeconds = 0.2f;  // game time
    static constexpr float kOpenVolume = 0.8f;
    static constexpr float kCloseVolume = 0.9f;

    engine::Color backgroundColor{0.039215688f, 0.039215688f, 0.039215688f, 0.6f};
    engine::Material* UI = nullptr;  // how the background is drawn
    engine::AudioClip* OpenClip = nullptr;
    engine::AudioClip* CloseClip = nullptr;

    // The start of the opening animation.
    void Open();
    // Plays "Close" when open and takes the background away at once.
    void PopupClose();
    // The end of the closing animation.
    void Close();
    // The background made when the panel last opened, while it lasts.
    engine::GameObject* background() const { return m_background.get(); }

private:
    void AddBackground();
    void RemoveBackground();

    engine::Ref<engine::GameObject> m_background;
};
