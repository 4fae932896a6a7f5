#include "ScreenshotCommand.h"

#include <optional>
#include <ostream>

#include "CommandLine.h"
#include "RunSceneCommand.h"
#include "SceneRunOptions.h"
#include "ScriptPlayer.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/rendering/RenderServer.h"
#include "platform/scene/SceneFile.h"
#include "platform/system/Screen.h"
#include "platform/window/OffscreenTarget.h"
#include "platform/window/ScreenMapping.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRenderer.h"

namespace {

struct ScreenshotOptions : SceneRunOptions {
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> out;
    int frames = 1;
    int width = 1280;
    int height = 720;
};

// "1280x720": each side 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, cross), width) || !ParseNumber(text.substr(cross + 1), height)) return false;
    return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

std::optional<std::string> Parse(const std::vector<std::string>& args, ScreenshotOptions& options) {
    auto problem = ParseOptionPairs(
        args, [&](const std::string& option, const std::string& value) -> std::optional<std::string> {
            std::optional<std::string> bad;
            if (options.Take(option, value, bad)) return bad;
            if (option == "--script") {
                options.script = value;
            } else if (option == "--out") {
                options.out = value;
            } else if (option == "--frames") {
                if (!ParseNumber(value, options.frames) || options.frames < 1)
                    return "--frames takes a whole number of at least 1";
            } else if (option == "--size") {
                if (!ParseSize(value, options.width, options.height))
                    return "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, not '" + value + "'";
            } else {
                return "unknown option '" + option + "'";
            }
            return std::nullopt;
        });
    if (!problem && !options.out) problem = "--out F.png is needed";
    return problem;
}

}  // namespace

int ScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ScreenshotOptions options;
    options.scene = DefaultScenePath();
    if (auto problem = Parse(args, options)) {
        err << "stillshot screenshot: " << *problem << "\n";
        PrintUsage(err);
        return 2;
    }
    SimScript script;
    if (options.script) {
        if (auto problem = ScriptPlayer::Load(*options.script, script)) {
            err << "stillshot screenshot: " << *problem << "\n";
            return 2;
        }
    }
    try {
        engine::Window window({.title = "stillshot screenshot",
                               .width = options.width,
                               .height = options.height,
                               .hidden = true,
                               .resizable = false});
        engine::OffscreenTarget target(options.width, options.height);
        const auto mapping = engine::ScreenMapping::For(options.width, options.height);
        engine::Screen::SetSize(mapping.screenWidth(), mapping.screenHeight());

        auto prefs = options.prefs ? engine::PreferenceStore::Open(*options.prefs, err)
                                   : engine::PreferenceStore::InMemory();
        engine::Engine engine(options.seed);
        engine.SetPreferenceStore(prefs.get());
        engine::WindowRenderer renderer(window, engine);
        ScriptPlayer player(engine, std::move(script), err);
        engine::LoadSceneFile(engine, options.scene);
        for (int frame = 1; frame <= options.frames; ++frame) {
            player.BeforeFrame(frame);
            // Only the last frame is drawn: the picture is of the state it ends in.
            if (frame == options.frames) engine.Service<engine::RenderServer>().SetBackend(&renderer);
            engine.Step(1.0 / 30);
        }
        engine.Service<engine::RenderServer>().SetBackend(nullptr);
        std::string problem;
        if (!target.SavePng(*options.out, problem)) {
            err << "stillshot screenshot: " << problem << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        err << "stillshot screenshot: " << error.what() << "\n";
        return 1;
    }
    out << "stillshot screenshot: wrote " << options.out->string() << " (" << options.width << " x "
        << options.height << ")\n";
    return 0;
}
