#pragma once
#include "platform/core/Component.h"

namespace engine {

// A particle effect. Headless no particles are simulated, only the effect's timing: a play
// emits for `duration` seconds (forever when looping), and the last particles live on for
// `startLifetime` after that. Timing follows game time, so effects slow down with the time
// scale, unless `useUnscaledTime` is set. Disabling the effect or deactivating its object
// stops and clears it; enabling it plays again when playOnAwake is set.
class ParticleSystem : public Component {
    ENGINE_TYPE(ParticleSystem, Component)
public:
    float duration = 5;       // seconds of one emission cycle
    float startLifetime = 5;  // seconds each particle lives
    bool loop = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    // Starts from the beginning unless already playing. `withChildren` also plays the effects below.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on unless `clear` is set.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes the particles that are out, without stopping.
    void Clear(bool withChildren = true);

    // From Play until stopped or, when not looping, until the last particle has died.
    bool isPlaying() const;
    bool isEmitting() const;
    // Playing, or stopped with particles still out.
    bool IsAlive() const;
    // Seconds into the current emission cycle.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double now() const;
    // When the last particle dies: emission's end plus a lifetime, unless a clear came after emission ended.
    double aliveUntil() const { return emitEnd_ <= clearedAt_ ? clearedAt_ : emitEnd_ + startLifetime; }
    void PlaySelf();
    void StopSelf(bool clear);
    void ClearSelf() { clearedAt_ = now(); }
    template <class Action>
    void ForEach(bool withChildren, Action action);

    bool playing_ = false;  // between Play and Stop
    double startedAt_ = 0;
    double emitEnd_ = 0;  // infinite while looping
    double clearedAt_ = 0;
};

}  // namespace engine
