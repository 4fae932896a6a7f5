/*
 * Runs a scene for a set number of frames and saves the final picture as a PNG. Open reads the
 * script, Load makes the window and the off-screen target before the scene is loaded, and Work
 * drives the frames through RunSimFrames and writes the file. Work depends on window_ and target_
 * from Load, and on out_ having passed the check in TakeWords. The drawing objects are locals of
 * Work, so the render server is given a backend just for the length of the run.
 */
#include "ScreenshotCommand.h"

#include <ostream>

#include "AdvertOverlay.h"
#include "SimCommand.h"
#include "SimFrameLoop.h"
#include "SimInput.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/rendering/RenderServer.h"
#include "platform/system/Screen.h"
#include "platform/window/OffscreenTarget.h"
#include "platform/window/ScreenMapping.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRenderer.h"

namespace {

// Draws only the frame the picture is taken of and the one before it: software rendering is
// slow, and earlier frames show nowhere; a panel the host's GUI opens (the advert's close
// control) takes one frame to size itself before it shows.
class LastFrameOnly : public engine::RenderBackend {
public:
    // `frame` is a count on the engine's clock, not a number within the run. Both references must
    // outlive this object.
    LastFrameOnly(engine::RenderBackend& inner, const engine::Engine& engine, uint64_t frame)
        : inner_(inner), engine_(engine), frame_(frame) {}
    void Draw(const engine::DrawList& list) override {
        // With frame_ at 10, lists pass through once frameCount() reaches 9. The 1 is added on the
        // left because frame_ is unsigned and frame_ - 1 would wrap at zero.
        if (engine_.clock().frameCount() + 1 >= frame_) inner_.Draw(list);
    }

private:
    engine::RenderBackend& inner_;
    const engine::Engine& engine_;
    uint64_t frame_;
};

}  // namespace

// Splits at the first 'x', so "1280x720x2" fails because "720x2" is not wholly a number. The
// outputs may already be changed when this returns false.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, cross), width) || !ParseNumber(text.substr(cross + 1), height)) return false;
    return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

ScreenshotCommand::ScreenshotCommand() : SceneCommand("screenshot") {}
// Defined here because the unique_ptr members need Window and OffscreenTarget as complete types,
// and the header just forward-declares them.
ScreenshotCommand::~ScreenshotCommand() = default;

void ScreenshotCommand::DeclareOptions(OptionParser& options) {
    SceneCommand::DeclareOptions(options);
    options.Add("--script", [this](const std::string& value) -> std::optional<std::string> {
        scriptFile_ = value;
        return std::nullopt;
    });
    options.Add("--out", [this](const std::string& value) -> std::optional<std::string> {
        out_ = value;
        return std::nullopt;
    });
    options.Add("--frames", [this](const std::string& value) -> std::optional<std::string> {
        if (!ParseNumber(value, frames_) || frames_ < 1) return "--frames takes a whole number of at least 1";
        return std::nullopt;
    });
    options.Add("--size", [this](const std::string& value) -> std::optional<std::string> {
        if (!ParseWindowSize(value, width_, height_)) {
            return "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, not '" + value + "'";
        }
        return std::nullopt;
    });
}

std::optional<std::string> ScreenshotCommand::TakeWords(const std::vector<std::string>& words) {
    if (!words.empty()) return "unexpected '" + words.front() + "'";
    // A missing --out calls no handler, so its absence has to be caught here.
    if (!out_) return "--out F.png is needed";
    return std::nullopt;
}

std::unique_ptr<engine::PreferenceStore> ScreenshotCommand::DefaultPrefs(std::ostream&) const {
    return engine::PreferenceStore::InMemory();
}

void ScreenshotCommand::Open(std::ostream& err) {
    // Read before the base class opens anything, so a bad script throws BadInput first. Without
    // --script the step list stays empty.
    if (scriptFile_) script_ = OpenSimScript(*scriptFile_);
    SceneCommand::Open(err);
}

// The window comes first: the scene is laid out for the picture's screen size.
void ScreenshotCommand::Load() {
    window_ = std::make_unique<engine::Window>(engine::WindowOptions{
        .title = "stillshot screenshot", .width = width_, .height = height_, .hidden = true, .resizable = false});
    target_ = std::make_unique<engine::OffscreenTarget>(width_, height_);
    const auto mapping = engine::ScreenMapping::For(width_, height_);
    engine::Screen::SetSize(mapping.screenWidth(), mapping.screenHeight());
    SceneCommand::Load();
}

int ScreenshotCommand::Work(std::ostream& out, std::ostream& err) {
    engine::WindowRenderer renderer(*window_, engine());
    AdvertOverlay advert(engine(), renderer.gui());
    renderer.SetPanels([&advert] { advert.Draw(); });
    // Counted from the clock's present value: at 5 with --frames 10, frame_ becomes 15 and drawing
    // starts at count 14.
    LastFrameOnly lastFrame(renderer, engine(), engine().clock().frameCount() + uint64_t(frames_));
    auto& server = engine().Service<engine::RenderServer>();
    server.SetBackend(&lastFrame);
    SimInput input(engine(), err);
    // The empty lambda is needed because RunSimFrames calls afterFrame without checking that it is
    // set.
    RunSimFrames(engine(), script_, input, frames_, [](int) {});
    // Detached before lastFrame and renderer go out of scope, or the server would keep a dangling
    // pointer.
    server.SetBackend(nullptr);
    std::string problem;
    if (!target_->SavePng(*out_, problem)) {
        err << Prefix() << problem << "\n";
        return kExitFailed;
    }
    out << Prefix() << "wrote " << out_->string() << " (" << width_ << " x " << height_ << ")\n";
    return kExitDone;
}
