#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "SceneCommand.h"
#include "SimScript.h"

namespace engine {
class Window;
class OffscreenTarget;
}  // namespace engine

// `screenshot [--scene PATH] [--prefs PATH] [--seed N] [--script PATH] [--frames N] --out F.png
// [--size WxH]`: runs a scene as the simulator does (1/30 s a frame, driven by a script, from a
// fresh in-memory preference store unless --prefs names one) for N frames and saves the
// picture of the last one as a PNG, drawn off screen in a hidden window. No display exits 1.
class ScreenshotCommand : public SceneCommand {
public:
    ScreenshotCommand();
    ~ScreenshotCommand() override;

protected:
    void DeclareOptions(OptionParser& options) override;
    std::optional<std::string> TakeWords(const std::vector<std::string>& words) override;
    std::unique_ptr<engine::PreferenceStore> DefaultPrefs(std::ostream& err) const override;
    void Open(std::ostream& err) override;
    void Load() override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    std::optional<std::filesystem::path> scriptFile_;
    std::optional<std::filesystem::path> out_;
    int frames_ = 1;
    int width_ = 1280;
    int height_ = 720;
    SimScript script_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::OffscreenTarget> target_;
};

// "1280x720", each side 16 to 8192 pixels.
bool ParseWindowSize(const std::string& text, int& width, int& height);
