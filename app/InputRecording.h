#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "SimScript.h"
#include "platform/input/InputState.h"

// One frame of a played run: its real length, what the window's input source reported, the
// script steps applied before it, and what the host did to the game around it.
struct RecordedFrame {
    double seconds = 0;
    engine::InputState input;
    std::vector<SimStep> steps;
    std::vector<bool> applicationPauses;  // sent before the frame, in order
    std::optional<std::pair<int, int>> screen;  // the screen size from this frame on
    bool closeAdvert = false;  // the player closed the advert on show before the frame
};

// A played run, enough to run it again exactly: the seed, the scene, the saved preferences it
// started from, the screen size and every frame. Written as JSON Lines: a header line, then one
// line a frame.
struct InputRecording {
    uint32_t seed = 0;
    std::string scene;
    nlohmann::json prefs = nlohmann::json::object();
    int screenWidth = 0;
    int screenHeight = 0;
    bool scripted = false;  // a script held the touch controls
    std::vector<RecordedFrame> frames;

    // Throws std::runtime_error naming the file, the line and the reason.
    static InputRecording Read(const std::filesystem::path& file);
};

// Writes a recording as the run goes, a line at a time, so a run that ends abruptly keeps its frames.
class RecordingWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    void Open(const std::filesystem::path& file, const InputRecording& header);
    bool IsOpen() const { return file_.is_open(); }
    void Write(const RecordedFrame& frame);

private:
    std::ofstream file_;
};

nlohmann::json InputStateToJson(const engine::InputState& state);
engine::InputState InputStateFromJson(const nlohmann::json& value);
nlohmann::json SimStepToJson(const SimStep& step);
