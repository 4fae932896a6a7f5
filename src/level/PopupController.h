#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

// A popup that dims the game behind it with a background of its own, laid over the whole
// canvas directly behind the panel, and plays sounds as it opens and closes.
class PopupController : public engine::Component {
    ENGINE_TYPE(PopupController, engine::Component)
public:
    static constexpr const char* kBackgroundName = "PopupBackground";

    engine::Color backgroundColor{0.039215688f, 0.039215688f, 0.039215688f, 0.6f};

    // The start of the opening animation.
    void Open();
    void PopupClose();
    // The end of the closing animation.
    void Close();
    engine::GameObject* background() const { return m_background.get(); }

private:
    friend struct PopupControllerFields;
    void AddBackground();
    void RemoveBackground();

    engine::Ref<engine::GameObject> m_background;
};
