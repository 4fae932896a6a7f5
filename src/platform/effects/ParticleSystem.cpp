/*
 * Answers every question about an effect by comparing the clock with three stored times: start,
 * end of emission and last clear. Nothing runs per frame; play, stop and clear only rewrite those
 * times.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

ENGINE_DEFINE_TYPE(ParticleSystem, "ParticleSystem") {
    type.Field("duration", &ParticleSystem::duration)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& effect) { effect.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& effect) { effect.StopSelf(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& effect) { effect.ClearSelf(); });
}

bool ParticleSystem::isPlaying() const { return playing_ && now() < aliveUntil(); }

bool ParticleSystem::isEmitting() const { return playing_ && now() < emitEnd_; }

bool ParticleSystem::IsAlive() const { return now() < aliveUntil(); }

float ParticleSystem::time() const {
    if (!playing_) return 0;
    const double played = now() - startedAt_;
    if (!loop) return float(std::min(played, double(duration)));
    // Twelve seconds into a looping effect of duration 5 gives 2. A zero duration is handled
    // apart, as fmod would return NaN.
    return duration > 0 ? float(std::fmod(played, double(duration))) : 0;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(true); }

double ParticleSystem::now() const {
    const Clock& clock = engine().clock();
    return useUnscaledTime ? clock.unscaledTimeExact() : clock.timeExact();
}

void ParticleSystem::PlaySelf() {
    // An effect that ran out can restart although playing_ is still set, because isPlaying() also
    // checks the clock.
    if (isPlaying()) return;
    playing_ = true;
    startedAt_ = now();
    emitEnd_ = loop ? std::numeric_limits<double>::infinity() : startedAt_ + duration;
    // Forgets earlier clears; otherwise a zero-duration play begun at the moment of a clear would
    // count as already over.
    clearedAt_ = -std::numeric_limits<double>::infinity();
}

void ParticleSystem::StopSelf(bool clear) {
    playing_ = false;
    // The minimum keeps a late stop from prolonging the effect: if emission ended at 15, stopping
    // at 18 leaves 15, and with lifetime 5 particles still die at 20.
    emitEnd_ = std::min(emitEnd_, now());
    if (clear) ClearSelf();
}

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* effect : GetComponentsInChildren<ParticleSystem>()) action(*effect);
}

}  // namespace engine
