#pragma once
#include "platform/core/Component.h"

// A panel that opens over the game: opened by activating its object ("Open" plays), closed by
// playing "Close", whose end deactivates it.
class Popup : public engine::Component {
    ENGINE_TYPE(Popup, engine::Component)
public:
    // Plays "Close" when the panel is open; a panel already closing is not restarted.
    void PopupClose();
    // The end of the closing animation.
    void Close();
    void Open() {}
};
