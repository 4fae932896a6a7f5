// The host's own controls around a played scene: minimising pauses the application, Escape
// holds the game under the pause panel, F1 shows the developer overlay.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "PlaySession.h"
#include "platform/core/Engine.h"
#include "platform/window/Window.h"

namespace engine {
namespace {

class PauseListener : public Component {
    ENGINE_TYPE(PauseListener, Component)
public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};
ENGINE_DEFINE_TYPE(PauseListener, "Tests.PauseListener") {}

SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = Uint8(what);
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// Plays a bare scene for some frames; after each frame, the events given for it are queued for
// the window as if they had just happened.
class PlaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Window::DisplayAvailable()) << "no X display";
        listener = &engine.CreateObject("Listener").AddComponent<PauseListener>();
    }

    int Play(PlaySession& session) {
        int played = 0;
        session.Run([&](const RecordedFrame& frame) {
            ++played;
            recorded.push_back(frame);
            if (seen) seen(played, session);
            for (const SDL_Event& event : after[played]) {
                SDL_Event copy = event;
                SDL_PushEvent(&copy);
            }
        });
        return played;
    }
    PlaySession::Options Frames(int frames) { return {.width = 320, .height = 180, .frames = frames}; }

    Engine engine;
    PauseListener* listener = nullptr;
    std::map<int, std::vector<SDL_Event>> after;  // by frame
    std::function<void(int frame, PlaySession& session)> seen;
    std::vector<RecordedFrame> recorded;
    std::ostringstream notes;
};

TEST_F(PlaySessionTest, MinimisingSendsTheApplicationPauseAndRestoringSendsItAgain) {
    PlaySession session(engine, Frames(4), notes);
    after[2] = {WindowEvent(SDL_WINDOWEVENT_MINIMIZED)};
    EXPECT_EQ(Play(session), 4);
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
    // The recording carries both, with the frame they came before.
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[2].applicationPauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(recorded[1].applicationPauses.empty());
}

TEST_F(PlaySessionTest, EscapeHoldsTheGameUnderThePausePanelUntilEscapeAgain) {
    PlaySession session(engine, Frames(5), notes);
    after[2] = {Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_ESCAPE, false), Key(SDL_SCANCODE_ESCAPE, true),
                Key(SDL_SCANCODE_ESCAPE, false)};
    std::vector<uint64_t> frameAt;
    seen = [&](int, PlaySession&) { frameAt.push_back(engine.clock().frameCount()); };
    EXPECT_EQ(Play(session), 5);
    EXPECT_EQ(session.pausesHeld(), 1);
    EXPECT_EQ(frameAt, (std::vector<uint64_t>{1, 2, 3, 4, 5}));  // no frame ran under the panel
    EXPECT_TRUE(listener->heard.empty());                          // a pause of the game, not the application
}

TEST_F(PlaySessionTest, ClosingTheWindowUnderThePausePanelEndsThePlay) {
    PlaySession session(engine, Frames(6), notes);
    after[2] = {Key(SDL_SCANCODE_ESCAPE, true), Quit()};
    EXPECT_EQ(Play(session), 2);
    EXPECT_EQ(session.pausesHeld(), 1);
}

TEST_F(PlaySessionTest, F1ShowsAndHidesTheDeveloperOverlay) {
    PlaySession session(engine, Frames(5), notes);
    after[1] = {Key(SDL_SCANCODE_F1, true), Key(SDL_SCANCODE_F1, false)};
    after[3] = {Key(SDL_SCANCODE_F1, true), Key(SDL_SCANCODE_F1, false)};
    std::vector<bool> shown;
    seen = [&](int, PlaySession& played) { shown.push_back(played.overlayShown()); };
    Play(session);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, false}));
}

}  // namespace
}  // namespace engine
