// Sound through SDL2_mixer, on SDL's silent "dummy" output when the machine has no sound card:
// each voice on a channel at its volume, looping voices kept, the global pause and the game's
// sound toggle holding every channel.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundServer.h"
#include "platform/core/Engine.h"
#include "platform/resources/AudioClip.h"
#include "platform/window/MixerSoundDevice.h"

namespace engine {
namespace {

class MixerSoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.opened()) << notes.str();
        std::string error;
        clip = AudioClip::FromFile(std::filesystem::path(STILLSHOT_SOUNDS_DIR) / "PopupClose.wav", error);
        ASSERT_TRUE(clip) << error;
    }
    void TearDown() override { AudioListener::SetPause(false); }

    static int Volume(int channel) { return Mix_Volume(channel, -1); }

    std::ostringstream notes;
    MixerSoundDevice device{notes};
    std::unique_ptr<AudioClip> clip;
};

TEST_F(MixerSoundDeviceTest, VoicesPlayAtTheirVolumeAndThePauseHoldsEveryOne) {
    device.StartVoice(1, *clip, true, {.volume = 0.5f});
    device.StartVoice(2, *clip, false, {.volume = 3});  // a loud one-shot is as loud as the mixer goes
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Volume(0), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Volume(1), MIX_MAX_VOLUME);
    device.MixVoice(1, {.volume = 0.25f});
    EXPECT_EQ(Volume(0), MIX_MAX_VOLUME / 4);

    device.PauseAll(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    device.StartVoice(3, *clip, false, {});  // started while paused: held from the start
    EXPECT_EQ(Mix_Paused(-1), 3);
    device.PauseAll(false);
    EXPECT_EQ(Mix_Paused(-1), 0);

    device.StopVoice(1);
    device.StopVoice(1);  // already stopped: nothing
    device.StopVoice(9);  // never started: nothing
    EXPECT_EQ(Mix_Playing(0), 0);
    EXPECT_EQ(Mix_Playing(1), 1);
}

// The sound server ends voices by the engine's clock: a looping source plays on past the end of
// its clip, a one-shot stops there; the game's sound toggle (the listener's pause) holds both.
TEST_F(MixerSoundDeviceTest, ThroughTheSoundServerLoopsPlayOnAndTheSoundToggleHoldsThem) {
    Engine engine;
    engine.Service<SoundServer>().SetDevice(&device);
    AudioSource& music = engine.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = clip.get();
    music.loop = true;
    music.volume = 0.5f;
    music.Play();
    music.PlayOneShot(clip.get());
    engine.Step();
    EXPECT_EQ(Mix_Playing(-1), 2);

    AudioListener::SetPause(true);  // the settings' sound toggle off
    engine.Step();
    EXPECT_EQ(Mix_Paused(-1), 2);
    AudioListener::SetPause(false);
    engine.Step();
    EXPECT_EQ(Mix_Paused(-1), 0);

    engine.RunFrames(int(clip->length() * 30) + 3);
    EXPECT_EQ(Mix_Playing(-1), 1);  // the loop, at its volume
    EXPECT_EQ(Volume(0), MIX_MAX_VOLUME / 2);
    engine.Service<SoundServer>().SetDevice(nullptr);
}

}  // namespace
}  // namespace engine
