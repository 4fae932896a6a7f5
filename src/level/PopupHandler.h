#pragma once
#include "platform/core/Component.h"

namespace engine {
class AudioClip;
}

// A popup that sounds as it opens and closes, on its object's sound source.
class PopupHandler : public engine::Component {
    ENGINE_TYPE(PopupHandler, engine::Component)
public:
    engine::AudioClip* OpenClip = nullptr;
    engine::AudioClip* CloseClip = nullptr;

    // The start of the opening animation.
    void Open();
    // Plays "Close" when open, and the close sound in any case.
    void PopupClose();
    // The end of the closing animation.
    void Close();
};
