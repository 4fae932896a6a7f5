#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class Graphic;

// The fades of graphics' drawn alpha in progress (Graphic::CrossFadeAlpha). Each frame after the
// updates every fade advances by the frame's game or real time.
class AlphaFades : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::AlphaFades;
    explicit AlphaFades(Engine& engine) : engine_(engine) {}
    void Start(Graphic& graphic, float target, float duration, bool realTime);
    void Stop(const Graphic& graphic);
    bool IsFading(const Graphic& graphic) const;
    void AfterUpdates() override;

private:
    struct Fade {
        Handle graphic;
        float from;
        float to;
        double duration;
        double elapsed;
        bool realTime;
    };
    Engine& engine_;
    std::vector<Fade> fades_;
};

}  // namespace engine
