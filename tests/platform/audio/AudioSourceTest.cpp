// Sound sources: real-time timing of clips and one-shots, loops, stops, the global pause,
// what the sound device is told, and stopping with the source's object.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundServer.h"
#include "platform/core/Debug.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes down what the server asks of it.
class RecordingDevice : public SoundDevice {
public:
    // One entry per call in the order received, so tests can compare whole sequences of starts,
    // mixes and stops.
    std::vector<std::string> log;
    // The pitch is not written here; it appears in the log only through MixVoice.
    void StartVoice(VoiceId voice, const AudioClip& clip, bool loop, VoiceMix mix) override {
        log.push_back(fmt::format("start {} {}{} volume {:.2f}", voice, clip.name(), loop ? " loop" : "", mix.volume));
    }
    void MixVoice(VoiceId voice, VoiceMix mix) override {
        log.push_back(fmt::format("mix {} volume {:.2f} pitch {:.2f}", voice, mix.volume, mix.pitch));
    }
    void StopVoice(VoiceId voice) override { log.push_back(fmt::format("stop {}", voice)); }
    void PauseAll(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
};

// Runs a real engine and sound server against the recording device, with clips written to a
// temporary folder. Resources, Debug and AudioListener are reached through static calls, so what a
// test changes there has to be put back in TearDown.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(folder.path() / "resources");
        WriteClip("Short", 0.2f);
        WriteClip("Half", 0.5f);
        engine.Service<SoundServer>().SetDevice(&device);
        // Drops whatever SetDevice itself may have caused, so a test's log starts with its own
        // sounds.
        device.log.clear();
        // SetSink hands back the earlier sink, which TearDown restores because this one captures
        // the fixture and must not outlive it.
        savedSink = Debug::SetSink([this](LogLevel, const std::string& message) { messages.push_back(message); });
    }
    void TearDown() override {
        // The pause is global and would otherwise hold the sounds of the next test.
        AudioListener::SetPause(false);
        Debug::SetSink(savedSink);
        // Other tests load clips by the same names from folders of their own, so the loaded ones
        // are cleared before the root goes back.
        Resources::Clear();
        Resources::SetRoot(savedRoot);
    }
    // A WAV file whose header says it holds `seconds` of sound at 1000 bytes a second.
    void WriteClip(const std::string& name, float seconds) {
        // Writes a number as four bytes, lowest first, as WAV files need: 200 becomes C8 00 00 00.
        auto le = [](uint32_t value) {
            std::string bytes;
            for (int i = 0; i < 4; ++i) bytes += char((value >> (8 * i)) & 0xFF);
            return bytes;
        };
        // Rounded rather than cut off, since a float such as 0.2 is not exact; 0.2 s gives 200
        // bytes.
        const auto size = uint32_t(std::lround(seconds * 1000));
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data header make 36, and the samples come on top.
        std::string wave = "RIFF" + le(36 + size) + "WAVEfmt " + le(16);
        // The explicit length 4 is needed because these bytes contain zeros, at which a plain C
        // string would end.
        wave += std::string("\x01\x00\x01\x00", 4) + le(1000) + le(1000) + std::string("\x01\x00\x08\x00", 4);
        // 0x80 is the middle level of unsigned 8-bit samples, which is silence.
        wave += "data" + le(size) + std::string(size, '\x80');
        folder.Write("resources/" + name + ".wav", wave);
    }
    // The name is given without folder or extension: "Half" finds resources/Half.wav through the
    // root set in SetUp.
    static AudioClip* Clip(const char* name) { return Resources::Load<AudioClip>(name); }
    // Each call creates another object named "Speaker". The clip is set only after the component
    // has been added, and the tests count on that making no sound by itself.
    AudioSource& Speaker(AudioClip* clip = nullptr, bool loop = false) {
        auto& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = loop;
        return source;
    }
    SoundServer& server() { return engine.Service<SoundServer>(); }

    // Initialized when the fixture is built, before SetUp changes the root.
    std::filesystem::path savedRoot = Resources::root();
    TempFolder folder;
    RecordingDevice device;  // outlives the engine, which stops what still plays
    Engine engine;
    Debug::Sink savedSink;
    std::vector<std::string> messages;
};

struct RealTimeCase {
    float timeScale;
    double frameSeconds;
    float pitch;
    // The number of the frame in which the sound ends; it must still play after the frame before.
    int framesPlaying;  // a 0.5 s clip
};

void PrintTo(const RealTimeCase& c, std::ostream* out) { *out << "time scale " << c.timeScale << ", frames of " << c.frameSeconds << " s, pitch " << c.pitch; }

class RealTimeTest : public AudioSourceTest, public ::testing::WithParamInterface<RealTimeCase> {};

TEST_P(RealTimeTest, AOneShotLastsItsClipsLengthInRealTimeWhateverTheTimeScale) {
    const RealTimeCase c = GetParam();
    // Set before the sound starts, so the whole clip runs under this time scale.
    engine.clock().SetTimeScale(c.timeScale);
    AudioSource& source = Speaker();
    source.pitch = c.pitch;
    source.PlayOneShot(Clip("Half"));
    // Stops one frame short of the end, so a sound that ends early fails here and one that ends
    // late fails after the next step.
    for (int frame = 1; frame < c.framesPlaying; ++frame) {
        engine.Step(c.frameSeconds);
        ASSERT_TRUE(source.isPlaying()) << "frame " << frame;
    }
    engine.Step(c.frameSeconds);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device.log.back(), "stop 1");
}

// The frame counts come from 0.5 s divided by pitch and frame length, rounded up. At pitch 2 the
// sound needs 0.25 s, or 7.5 frames of 1/30 s, so it ends in the 8th. With frames of 0.45 s the
// first leaves 0.05 s over and the second ends it.
INSTANTIATE_TEST_SUITE_P(Sound, RealTimeTest,
                         ::testing::Values(RealTimeCase{1, 1.0 / 30, 1,
                                                        15},  // 15 summed thirtieths end it despite rounding
                                           RealTimeCase{0.05f, 1.0 / 30, 1, 15},  // slow motion: still 0.5 s
                                           RealTimeCase{0, 0.1, 1, 5},            // time stopped
                                           RealTimeCase{0.05f, 0.45, 1, 2},       // a long frame is not capped
                                           RealTimeCase{1, 1.0 / 30, 2, 8}));     // double speed: 0.25 s

TEST_F(AudioSourceTest, ALoopingClipPlaysOnUntilStoppedWhileItsOneShotsEnd) {
    AudioSource& source = Speaker(Clip("Half"), true);
    source.Play();
    source.PlayOneShot(Clip("Short"));
    engine.RunFrames(40);  // 1.333 s: the loop is 0.333 s into its third round
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.0 / 3, 1e-4);
    // Only the loop is left, since the 0.2 s one-shot ended at frame 6.
    EXPECT_EQ(server().voiceCount(), 1u);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Stop also sends the clip's position back to 0.
    EXPECT_EQ(source.time(), 0);
    EXPECT_THAT(device.log,
                ElementsAre("start 1 Half loop volume 1.00", "start 2 Short volume 1.00", "stop 2", "stop 1"));
}

TEST_F(AudioSourceTest, ASourcePlaysWhileAnyOfItsSoundsDoesAndStopEndsThemAll) {
    AudioSource& source = Speaker();
    source.PlayOneShot(Clip("Short"));  // 6 frames
    engine.RunFrames(3);
    source.PlayOneShot(Clip("Half"));  // 15 frames from here
    engine.RunFrames(3);
    EXPECT_EQ(server().voiceCount(), 1u);
    EXPECT_TRUE(source.isPlaying());
    // Brings the second one-shot to 14 of its 15 frames; the step after that ends it.
    engine.RunFrames(11);
    EXPECT_TRUE(source.isPlaying());
    engine.Step();
    EXPECT_FALSE(source.isPlaying());

    // The same clip twice at once takes two voices, and a single Stop has to end both.
    source.PlayOneShot(Clip("Half"));
    source.PlayOneShot(Clip("Half"));
    engine.Step();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(server().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndLeavesOneShotsPlaying) {
    AudioSource& source = Speaker(Clip("Half"));
    source.Play();
    engine.RunFrames(10);
    EXPECT_NEAR(source.time(), 10.0 / 30, 1e-4);
    source.PlayOneShot(Clip("Half"));
    // The clip's own voice 1 is stopped and a new voice 3 begins from 0, while one-shot voice 2
    // goes on.
    source.Play();
    EXPECT_EQ(source.time(), 0);
    EXPECT_EQ(server().voiceCount(), 2u);
    engine.RunFrames(14);
    EXPECT_NEAR(source.time(), 14.0 / 30, 1e-4);
    // Voices 2 and 3 began at the same moment with the same clip, so both end in this 15th frame.
    engine.Step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(device.log, ElementsAre("start 1 Half volume 1.00", "start 2 Half volume 1.00", "stop 1",
                                        "start 3 Half volume 1.00", "stop 2", "stop 3"));
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEverySoundWithoutEndingIt) {
    AudioSource& source = Speaker();
    AudioSource& other = Speaker(Clip("Half"), true);
    source.PlayOneShot(Clip("Half"));
    engine.RunFrames(5);
    AudioListener::SetPause(true);
    other.Play();  // starts held
    // Far longer than the clip, so time counted during the pause would end the one-shot.
    engine.RunFrames(100);
    EXPECT_TRUE(source.isPlaying());  // held, not ended
    EXPECT_EQ(other.time(), 0);
    AudioListener::SetPause(false);
    // The one-shot now has 5 + 9 = 14 of its 15 frames behind it.
    engine.RunFrames(9);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(other.time(), 9.0 / 30, 1e-4);
    engine.Step();  // 5 + 10 frames of sound
    EXPECT_FALSE(source.isPlaying());
    // The device is told of voice 2 while it is paused, so it must accept a start in that state
    // and hold it until the resume. The loop is still playing at the end, hence no "stop 2".
    EXPECT_THAT(device.log,
                ElementsAre("start 1 Half volume 1.00", "pause", "start 2 Half loop volume 1.00", "resume", "stop 1"));
}

TEST_F(AudioSourceTest, TheDeviceHearsVolumeTimesScaleAndLiveChanges) {
    AudioSource& source = Speaker();
    source.volume = 0.8f;
    source.PlayOneShot(Clip("Half"), 0.5f);
    // Nothing has changed since the start, so this step sends no mix.
    engine.Step();
    source.mute = true;
    engine.Step();
    source.mute = false;
    source.volume = 3;  // clamped to 1
    source.pitch = 0.5f;
    // Three changes made between two steps reach the device as one mix: the volume 3 counts as 1,
    // times the one-shot's scale of 0.5 gives 0.50.
    engine.Step();
    EXPECT_THAT(device.log, ElementsAre("start 1 Half volume 0.40", "mix 1 volume 0.00 pitch 1.00",
                                        "mix 1 volume 0.50 pitch 0.50"));
}

// One way in which a source loses the ability to play.
struct StopCase {
    const char* name;
    std::function<void(AudioSource&)> act;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopWithObjectTest : public AudioSourceTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopWithObjectTest, SoundsEndWhenTheSourceCanNoLongerPlay) {
    GameObject& parent = engine.CreateObject("Room");
    AudioSource& source = Speaker(Clip("Half"), true);
    source.transform().SetParent(&parent.transform());
    source.Play();
    // Short lasts 6 frames and only two are run, so its stop must come from the act and not from
    // the clip ending.
    source.PlayOneShot(Clip("Short"));
    engine.Step();
    GetParam().act(source);
    // The result is read after a further frame, so the act may take effect at once or during that
    // frame. The source may be gone by now and must not be touched again.
    engine.Step();
    EXPECT_EQ(server().voiceCount(), 0u);
    // Contains leaves open the order in which the two voices are stopped.
    EXPECT_THAT(device.log, Contains("stop 1"));
    EXPECT_THAT(device.log, Contains("stop 2"));
}

INSTANTIATE_TEST_SUITE_P(
    Sound, StopWithObjectTest,
    ::testing::Values(StopCase{"DeactivatedObject", [](AudioSource& s) { s.gameObject().SetActive(false); }},
                      StopCase{"DeactivatedParent",
                               [](AudioSource& s) { s.transform().parent()->gameObject().SetActive(false); }},
                      StopCase{"DisabledSource", [](AudioSource& s) { s.SetEnabled(false); }},
                      StopCase{"DestroyedObject", [](AudioSource& s) { Destroy(s.gameObject()); }},
                      StopCase{"DestroyedSource", [](AudioSource& s) { Destroy(s); }},
                      StopCase{"SceneReloaded", [](AudioSource& s) { s.engine().RequestSceneReload(); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlayAndPlaysItsClipAgainWhenReactivated) {
    AudioSource& source = Speaker(Clip("Half"));
    source.gameObject().SetActive(false);
    source.Play();
    source.PlayOneShot(Clip("Short"));
    EXPECT_FALSE(source.isPlaying());
    // Both refused calls report themselves, and the message names the object so that it can be
    // found in a scene.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[0], HasSubstr("'Speaker'"));
    // No Play is called here: the source starts its clip by itself on becoming active.
    source.gameObject().SetActive(true);  // playOnAwake
    EXPECT_TRUE(source.isPlaying());
    // A null clip is reported and otherwise ignored.
    source.PlayOneShot(nullptr);
    EXPECT_THAT(messages.back(), HasSubstr("no clip"));
}

TEST_F(AudioSourceTest, ASceneFileSourcePlaysItsNamedClipOnLoad) {
    LoadSceneFile(engine, folder.Write("scene.json", R"({"objects": [
        {"name": "Door", "components": [{"type": "AudioSource", "fields": {"clip": "Half", "loop": true, "volume": 0.25}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"clip": "Half", "playOnAwake": false}}]}
      ]})"));
    // 100 frames are 3.3 s, far beyond the 0.5 s clip, so only a loop can still be playing.
    engine.RunFrames(100);
    EXPECT_TRUE(engine.FindObjectByName("Door")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(engine.FindObjectByName("Quiet")->GetComponent<AudioSource>()->isPlaying());
    // Quiet would also be silent by now had it played once, so it is the log that shows it was
    // never started.
    EXPECT_THAT(device.log, ElementsAre("start 1 Half loop volume 0.25"));
}

}  // namespace
}  // namespace engine::testing
