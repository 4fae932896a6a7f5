#pragma once
#include "platform/core/Component.h"

// A panel that opens over the game. It is opened by activating its object (its animator starts
// in "Open") and closed by playing "Close", whose end calls Close(), which deactivates it.
class Popup : public engine::Component {
    ENGINE_TYPE(Popup, engine::Component)
public:
    static constexpr const char* kOpenState = "Open";
    static constexpr const char* kCloseState = "Close";

    // Plays "Close" when the panel is open; a panel already closing is not restarted.
    void PopupClose();
    // The end of the closing animation.
    void Close();
    void Open() {}

    // "Close" is played when layer 0 of the panel's animator is in "Open". Shared by the
    // panels with sounds and backgrounds.
    static void PlayCloseIfOpen(engine::Component& panel);
};
