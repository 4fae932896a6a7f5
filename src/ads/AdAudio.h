#pragma once

namespace ORVANE::Ads {

// The game's sound while a full-screen advert plays: held under the global audio pause, then
// given back as the player left it (still muted if the sound toggle had muted it).
class AdAudio {
public:
    AdAudio() = delete;
    static void Hold();
    static void Release();
};

}  // namespace ORVANE::Ads
