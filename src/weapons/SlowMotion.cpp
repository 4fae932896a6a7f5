/*
 * Sets the world's speed and swaps the slow-motion sounds. The cue helpers accept a null source
 * and look at isPlaying first, so a repeated call neither stacks a cue nor restarts the loop.
 */
#include "weapons/SlowMotion.h"

#include "level/GameHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

using engine::AudioSource;

namespace {

void PlayOnce(AudioSource* source) {
    if (source && !source->isPlaying()) source->PlayOneShot(source->clip, 1);
}
void StartLoop(AudioSource* source) {
    if (source && !source->isPlaying()) source->Play();
}
void Cut(AudioSource* source) {
    if (source && source->isPlaying()) source->Stop();
}

}  // namespace

void SlowMotion::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
    // Uses the scale the engine reports back after the set: 0.75 gives a step of 0.75 * 0.02 =
    // 0.015.
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * kFixedStepPerTimeScale);
}

void SlowMotion::EnterCues(GameHandler& level) {
    PlayOnce(level.SlowON.get());
    Cut(level.SlowOFF.get());
    StartLoop(level.SlowLOOP.get());
}

void SlowMotion::LeaveCues(GameHandler& level) {
    PlayOnce(level.SlowOFF.get());
    Cut(level.SlowON.get());
    Cut(level.SlowLOOP.get());
}

void SlowMotion::StopCues(GameHandler& level) {
    Cut(level.SlowON.get());
    Cut(level.SlowOFF.get());
    Cut(level.SlowLOOP.get());
}
