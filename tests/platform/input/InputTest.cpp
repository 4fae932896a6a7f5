// Keys and mouse buttons are read once at the start of each frame from a scripted source.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputServer.h"
#include "platform/system/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Switchboard.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Writes what its per-frame hook sees of one key: "-" nothing, else H(eld), D(own), U(p).
class KeyWatcher : public Component {
    ENGINE_TYPE(KeyWatcher, Component)
public:
    KeyCode key = KeyCode::LeftShift;
    // One entry for each Update, so the index is the number of frames since the list was last
    // cleared.
    std::vector<std::string> frames;

protected:
    // The letters go in a fixed order, H before D before U. A key pressed this frame reads "HD",
    // while one that went down and up within the frame reads "DU", as it is no longer held when
    // the hook looks.
    void Update() override {
        std::string seen;
        if (Input::GetKey(key)) seen += "H";
        if (Input::GetKeyDown(key)) seen += "D";
        if (Input::GetKeyUp(key)) seen += "U";
        frames.push_back(seen.empty() ? "-" : seen);
    }
};
ENGINE_DEFINE_TYPE(KeyWatcher, "Tests.KeyWatcher") {}

class InputTest : public ::testing::Test {
protected:
    ScriptedInput& script() { return engine.Service<InputServer>().scripted(); }
    Engine engine;
    // Made from engine and so declared after it. The reference stays good while the object lives,
    // and no test here destroys it.
    KeyWatcher& watcher = engine.CreateObject("Watcher").AddComponent<KeyWatcher>();
};

TEST_F(InputTest, KeysGoDownAndUpOnTheFramesTheScriptSays) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below must not capture; the script and the key
        // are handed in.
        void (*script)(ScriptedInput&, KeyCode);
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"press: down for exactly one frame", [](ScriptedInput& s, KeyCode k) { s.PressKey(k); }, {"HD", "U", "-"}},
        {"tap: down and up within one frame", [](ScriptedInput& s, KeyCode k) { s.TapKey(k); }, {"DU", "-", "-"}},
        {"hold: down until released", [](ScriptedInput& s, KeyCode k) { s.HoldKey(k); }, {"HD", "H", "H"}},
    };
    for (const Case& c : cases) {
        engine.Step();  // settle what the last case left
        // Releasing and stepping once more lets the frame on which the key goes up pass before the
        // record is cleared, so that no "U" from here leaks into the case.
        script().ReleaseKey(KeyCode::LeftShift);
        engine.Step();
        watcher.frames.clear();
        c.script(script(), KeyCode::LeftShift);
        // As many frames as each case lists; a different count would make the comparison fail on
        // length alone.
        engine.RunFrames(3);
        EXPECT_EQ(watcher.frames, c.frames) << c.name;
    }
    // The hold case ran last and left the key down, so this release yields a "U" without an "H".
    script().ReleaseKey(KeyCode::LeftShift);
    engine.Step();
    EXPECT_EQ(watcher.frames.back(), "U");
    EXPECT_FALSE(Input::GetKey(KeyCode::G));  // other keys never moved
}

TEST_F(InputTest, KeyNamesRoundTripForScriptsAndScenes) {
    for (KeyCode key : {KeyCode::None, KeyCode::LeftShift, KeyCode::LeftControl, KeyCode::KeypadEnter, KeyCode::G,
                        KeyCode::RightAlt}) {
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeName(KeyCode::LeftShift), "LeftShift");
    // An unknown name gives no value rather than a near match such as LeftShift, or None, which is
    // a key code with a name of its own.
    EXPECT_EQ(KeyCodeFromName("Shift"), std::nullopt);
}

TEST_F(InputTest, AMouseClickPressesTheButtonUnderThePointerWhenTheButtonComesUp) {
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    GameObject& start = engine.CreateObject("Start", &root.transform());
    start.AddComponent<RectTransform>();
    start.AddComponent<Image>();
    Switchboard& board = AddSwitchboard(engine, "Game");
    start.AddComponent<Button>().onClick().Add(board, "Started");

    const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    script().SetMousePosition(centre);
    // The button is down for the first step and up for the second. The call must be absent after
    // the first, which shows that the click fires on release.
    script().PressMouseButton(0);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(board.calls.empty());
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), centre);
    EXPECT_THAT(board.calls, ElementsAre("Started"));
    // The right button is no pointer press.
    script().PressMouseButton(1);
    // Two frames cover both the press and the release, so a click on either would show up as a
    // second call.
    engine.RunFrames(2);
    EXPECT_THAT(board.calls, ElementsAre("Started"));
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

// A source of its own: what it reports is what the frame reads.
class FixedSource : public InputSource {
public:
    // Reports E as held on every poll, which no script asked for, so seeing E in a frame proves
    // that this source was read.
    void Poll(InputState& state) override {
        ++polls;
        state.keys.held.set(size_t(KeyCode::E));
    }
    int polls = 0;
};

TEST_F(InputTest, TheServerPollsItsSourceOncePerFrame) {
    // Lives only as long as the test body while the engine belongs to the fixture, so the server
    // must be given another source before the body ends.
    FixedSource source;
    engine.Service<InputServer>().SetSource(&source);
    engine.RunFrames(3);
    EXPECT_EQ(source.polls, 3);
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    // Null takes this source away. The key reads as up only after the next step, since the state
    // is read once a frame.
    engine.Service<InputServer>().SetSource(nullptr);
    engine.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

}  // namespace
}  // namespace engine::testing
