/*
 * Runs the engine in real time against an SDL window, with sound, host panels and an optional
 * script. Run connects the window to the engine's services, and the frame loop then calls
 * BeforeFrame, steps the engine and reports the frame. BeforeFrame handles window events, waits
 * out pauses and applies the script; returning false ends the run. What happens to a frame beyond
 * its polled input gathers in `frame_`, which is passed to the caller when the frame ends and then
 * emptied.
 */
#include "PlaySession.h"

#include <SDL.h>
#include <imgui.h>

#include <chrono>
#include <ostream>

#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundServer.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/InputServer.h"
#include "platform/input/KeyCode.h"
#include "platform/rendering/RenderServer.h"
#include "platform/resources/Resources.h"
#include "platform/system/Screen.h"
#include "platform/ui/PointerEvents.h"
#include "platform/window/ScreenMapping.h"
#include "platform/window/SdlKeys.h"

namespace {

constexpr int kFramesPerSecond = 30;

// Keeps what the source reported, for the recording.
class RecordingSource : public engine::InputSource {
public:
    explicit RecordingSource(engine::InputSource& inner) : inner_(inner) {}
    void Poll(engine::InputState& state) override {
        inner_.Poll(state);
        // Copied after the inner source has filled the state, so the recording holds what the
        // engine was given.
        last = state;
    }
    engine::InputState last;

private:
    engine::InputSource& inner_;
};

// Draws each frame into the window and shows it, timing both: the swap waits for the
// picture to be finished, so it is the renderer's time too.
class Presenter : public engine::RenderBackend {
public:
    Presenter(engine::WindowRenderer& renderer, engine::Window& window) : renderer_(renderer), window_(window) {}
    void Draw(const engine::DrawList& list) override {
        const auto start = std::chrono::steady_clock::now();
        renderer_.Draw(list);
        window_.Swap();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double seconds = 0;  // the last frame's

private:
    engine::WindowRenderer& renderer_;
    engine::Window& window_;
};

engine::ScreenMapping MappingOf(const engine::Window& window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window.sdl(), &width, &height);
    return engine::ScreenMapping::For(width, height);
}

}  // namespace

PlaySession::PlaySession(engine::Engine& engine, const Options& options, std::ostream& notes)
    : engine_(engine),
      options_(options),
      notes_(notes),
      window_({.title = "stillshot", .width = options.width, .height = options.height}),
      renderer_(window_, engine),
      sound_(notes),
      windowInput_([&engine](engine::Vector2 point) {
          // Lets the window's input ask the engine whether a point lies over a widget.
          return engine.Service<engine::InputServer>().OverWidget(point);
      }),
      advert_(engine, renderer_.gui()),
      overlay_(engine, renderer_) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are reported as fingers, not as a mouse
    window_.SetVSync(false);                        // the loop paces itself
    windowInput_.SetMapping(MappingOf(window_));
    const auto [width, height] = screenSize();
    // Set in the constructor so that a scene loaded afterwards is laid out for this window.
    engine::Screen::SetSize(width, height);
    sound_.Preload(engine::Resources::root());
    if (options.script) scriptInput_ = std::make_unique<SimInput>(engine, notes);
    renderer_.SetPanels([this] { DrawPanels(); });
}

void PlaySession::DrawPanels() {
    advert_.Draw();
    overlay_.Draw();
}

// The engine is borrowed, so what Run plugged into its services is taken out again here, before
// sound_ is destroyed along with the other members.
PlaySession::~PlaySession() {
    engine_.Service<engine::RenderServer>().SetBackend(nullptr);
    engine_.Service<engine::SoundServer>().SetDevice(nullptr);
    engine_.Service<engine::InputServer>().SetSource(nullptr);
    engine_.Service<engine::InputServer>().SetDesktopControls(false);
}

std::pair<int, int> PlaySession::screenSize() const {
    const engine::ScreenMapping mapping = MappingOf(window_);
    return {mapping.screenWidth(), mapping.screenHeight()};
}

void PlaySession::Run(const FrameDone& frameDone) {
    RecordingSource source(windowInput_);
    Presenter presenter(renderer_, window_);
    auto& input = engine_.Service<engine::InputServer>();
    input.SetSource(&source);
    input.SetDesktopControls(true);
    engine_.Service<engine::RenderServer>().SetBackend(&presenter);
    engine_.Service<engine::SoundServer>().SetDevice(&sound_);
    // A frame rate the engine already has is kept; 30 is only the fallback.
    if (engine_.clock().targetFrameRate() <= 0) engine_.clock().SetTargetFrameRate(kFramesPerSecond);
    engine::SteadyWallClock wall;
    engine::RunRealTime(
        engine_, wall, [this] { return BeforeFrame(); },
        [this](double seconds) {
            frame_.seconds = seconds;
            overlay_.FrameStarted(seconds);
        },
        [&] {
            const FrameSplit split = FrameSplit::Of(engine_.lastStepTimes(), presenter.seconds);
            presenter.seconds = 0;  // a frame that draws nothing spends nothing on it
            totals_.Add(split);
            overlay_.FrameEnded(split);
            // The input polled during the step, which joins the pauses, resizes and script steps
            // that BeforeFrame noted.
            frame_.input = source.last;
            if (frameDone) frameDone(frame_);
            // Emptied so that one-off entries, such as a closed advert or a new screen size, are
            // not reported again with the next frame.
            frame_ = {};
        });
}

bool PlaySession::BeforeFrame() {
    // The clock counts finished frames, so this is the number of the coming one: with a limit of
    // 300, the run ends when frame 301 would start.
    const int frame = int(engine_.clock().frameCount()) + 1;
    if (options_.frames && frame > *options_.frames) return false;
    // Keys pressed by the script before the last frame are let go now, which keeps them down for
    // one frame's poll.
    for (const std::string& key : keysToLift_) PressScriptKey(key, false);
    keysToLift_.clear();
    // What comes after Escape is the pause panel's.
    SDL_Event event;
    while (!quit_ && !pauseRequested_ && SDL_PollEvent(&event)) HandleEvent(event);
    if (minimised_) WaitWhileMinimised();
    if (pauseRequested_ && !quit_) HoldUnderPausePanel();
    if (quit_) return false;
    // Applied after any pause, and timed by frame number, so time spent minimised or under the
    // panel skips no steps.
    if (scriptInput_) ApplyScript(frame);
    if (advert_.TakeClose()) {
        // Noted in the frame as well as carried out, so that the recording knows of the early
        // close.
        frame_.closeAdvert = true;
        engine_.Service<engine::AdSdk>().CloseEarly();
    }
    return true;
}

void PlaySession::HandleEvent(const SDL_Event& event) {
    // The host's panels see every event first. Below, `return` keeps an event from the game's
    // input and `break` passes it on.
    renderer_.gui().Handle(event);
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
            // Key releases go to another window once the focus is lost, so held keys would
            // otherwise stay down.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) windowInput_.ReleaseAll();
            return;
        case SDL_KEYDOWN:
            // A held key's repeats neither pause nor toggle the overlay, but still reach the
            // window's input.
            if (event.key.repeat) break;
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                pauseRequested_ = true;
                return;
            }
            if (event.key.keysym.scancode == SDL_SCANCODE_F1) overlay_.Toggle();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            // Only presses and wheel turns are withheld; a release passes, so a button pressed in
            // the game and let go over a panel does not stick.
            if (renderer_.gui().wantsMouse()) return;  // a click on the host's own panels
            break;
        default:
            break;
    }
    windowInput_.Handle(event);
}

void PlaySession::Resized() {
    windowInput_.SetMapping(MappingOf(window_));
    const auto size = screenSize();
    engine::Screen::SetSize(size.first, size.second);
    // Several resizes before one frame leave just the last size to be recorded.
    frame_.screen = size;
}

// The application goes to the background while the window is minimised: the game hears the
// pause, time stands still, and it hears the resume when the window comes back.
void PlaySession::WaitWhileMinimised() {
    minimised_ = false;
    engine_.SendApplicationPause(true);
    frame_.applicationPauses.push_back(true);
    sound_.PauseAll(true);
    SDL_Event event;
    // Blocks until an event arrives, so waiting costs no processor time. If the window is already
    // back, the loop is skipped, yet the game still gets its pause and resume.
    while (!quit_ && window_.minimised() && SDL_WaitEvent(&event)) {
        renderer_.gui().Handle(event);
        if (event.type == SDL_QUIT) quit_ = true;
    }
    // Sound comes back only if the game had not paused its audio itself.
    sound_.PauseAll(engine::AudioListener::pause());
    engine_.SendApplicationPause(false);
    frame_.applicationPauses.push_back(false);
}

// Escape holds the game where it is under a panel of the host's; nothing runs meanwhile.
void PlaySession::HoldUnderPausePanel() {
    pauseRequested_ = false;
    ++pausesHeld_;
    sound_.PauseAll(true);
    bool resume = false;
    // This panel function refers to the local `resume`, so the usual panels must be put back
    // before the method returns.
    renderer_.SetPanels([&] {
        DrawPanels();
        const ImGuiViewport& view = *ImGui::GetMainViewport();
        ImGui::GetBackgroundDrawList()->AddRectFilled(view.Pos, {view.Pos.x + view.Size.x, view.Pos.y + view.Size.y},
                                                      IM_COL32(0, 0, 0, 120));
        ImGui::SetNextWindowPos({view.Size.x * 0.5f, view.Size.y * 0.5f}, 0, {0.5f, 0.5f});
        ImGui::Begin("Paused", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                                            ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
        ImGui::Text("The game is paused.");
        if (ImGui::Button("Resume (Esc)", {200, 0})) resume = true;
        if (ImGui::Button("Quit", {200, 0})) quit_ = true;
        ImGui::End();
    });
    while (!resume && !quit_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            renderer_.gui().Handle(event);
            if (event.type == SDL_QUIT) quit_ = true;
            if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                resume = true;
            }
            // A resize under the panel is applied at once and recorded with the frame that follows
            // the pause.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
        }
        renderer_.Redraw();
        window_.Swap();
        // About 33 ms between redraws; the engine is not stepped, so the clock and the script
        // stand still.
        SDL_Delay(1000 / kFramesPerSecond);
    }
    windowInput_.ReleaseAll();  // what was held when the pause began is let go
    renderer_.SetPanels([this] { DrawPanels(); });
    sound_.PauseAll(engine::AudioListener::pause());
}

// Key steps go through the window's input as key presses; the others are applied as the
// simulator applies them, and recorded.
void PlaySession::ApplyScript(int frame) {
    scriptInput_->BeginFrame();
    // Frame 31 starts at 30 / 30 = 1 second, so a step at 1.0 is applied before it. The rate is
    // fixed at 30 here, whatever the engine's target.
    const double startOfFrame = double(frame - 1) / kFramesPerSecond;
    const auto& steps = options_.script->steps;
    // The walk stops at the first step still to come, so steps must be in time order. The 1e-9
    // keeps a rounding error from delaying a step by a frame.
    while (nextStep_ < steps.size() && steps[nextStep_].at <= startOfFrame + 1e-9) {
        const SimStep& step = steps[nextStep_++];
        if (step.kind == SimStep::Kind::Key) {
            PressScriptKey(step.name, true);
            keysToLift_.push_back(step.name);
            // Not added to the frame's steps: the key already reaches the recording through the
            // polled input and would be there twice.
            continue;
        }
        scriptInput_->Apply(step);
        frame_.steps.push_back(step);
    }
}

// Finds a scancode for the named key by trying each in turn; press and release make the same
// search and so agree. Without a match the scancode stays 0, SDL's unknown key. The event goes
// straight to the window's input, past HandleEvent, so a scripted Escape does not open the pause
// panel.
void PlaySession::PressScriptKey(const std::string& name, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    const auto key = engine::KeyCodeFromName(name);
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        if (engine::KeyFromScancode(code) == key) {
            event.key.keysym.scancode = SDL_Scancode(code);
            break;
        }
    }
    windowInput_.Handle(event);
}
