#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "AdvertOverlay.h"
#include "DeveloperOverlay.h"
#include "FrameSplit.h"
#include "InputRecording.h"
#include "SimInput.h"
#include "SimScript.h"
#include "platform/window/MixerSoundDevice.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowRenderer.h"

union SDL_Event;

namespace engine {
class Engine;
}

// The desktop host around a running scene: a window that shows it, the mouse, keyboard and
// touch screen feeding the engine's input server, sound through the mixer, and the host's own
// controls: Escape holds the game under a pause panel, F1 shows the developer overlay,
// minimising sends the application pause (and restoring takes it back), resizing lays the
// screen out again. Each frame can be handed to a recorder as it ends.
class PlaySession {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::optional<int> frames;  // stop after this many; none: until the window closes
        const SimScript* script = nullptr;
    };
    using FrameDone = std::function<void(const RecordedFrame& frame)>;

    PlaySession(engine::Engine& engine, const Options& options, std::ostream& notes);
    ~PlaySession();

    // The size the engine's screen has from the start (set before the scene loads).
    std::pair<int, int> screenSize() const;
    // Plays until the window closes, the pause panel's Quit, or the frame count is reached.
    void Run(const FrameDone& frameDone);

    // Real seconds spent in the frames played so far, split as the developer overlay splits
    // it: the first frame (which starts the scene) on its own, the sum of the others, and the
    // one of those whose logic and physics took longest.
    struct TimeTotals {
        int frames = 0;
        FrameSplit first;
        FrameSplit sum;
        FrameSplit slowestGame;
        int slowestFrame = 0;
        void Add(const FrameSplit& split) {
            if (++frames == 1) {
                first = split;
                return;
            }
            sum = {sum.logic + split.logic, sum.physics + split.physics, sum.render + split.render};
            if (split.game() > slowestGame.game()) {
                slowestGame = split;
                slowestFrame = frames;
            }
        }
    };
    const TimeTotals& timeTotals() const { return totals_; }
    // How often Escape held the game under the pause panel; whether F1's overlay is up.
    int pausesHeld() const { return pausesHeld_; }
    bool overlayShown() const { return overlay_.shown(); }

private:
    bool BeforeFrame();
    void HandleEvent(const SDL_Event& event);
    void DrawPanels();
    void Resized();
    void WaitWhileMinimised();
    void HoldUnderPausePanel();
    void ApplyScript(int frame);
    void PressScriptKey(const std::string& name, bool down);

    engine::Engine& engine_;
    Options options_;
    std::ostream& notes_;
    engine::Window window_;
    engine::WindowRenderer renderer_;
    engine::MixerSoundDevice sound_;
    engine::WindowInput windowInput_;
    AdvertOverlay advert_;
    DeveloperOverlay overlay_;
    std::unique_ptr<SimInput> scriptInput_;
    size_t nextStep_ = 0;
    std::vector<std::string> keysToLift_;
    bool quit_ = false;
    bool pauseRequested_ = false;
    bool minimised_ = false;
    int pausesHeld_ = 0;
    RecordedFrame frame_;  // what is gathered for the frame about to run
    TimeTotals totals_;
};
