/*
 * Turns played frames into JSON Lines and back: a header line with the seed, scene, preferences
 * and screen, then a line for each frame. RecordingWriter::Open writes the header and has to come
 * before the first Write; InputRecording::Read expects it on line one and takes the later lines as
 * frames. Optional parts are left out when there is nothing to say and get their defaults again on
 * reading, so a change to one direction needs its match in the other.
 */
#include "InputRecording.h"

#include <stdexcept>

#include "platform/input/KeyCode.h"

namespace {

// Writing indexes this by TouchPhase and reading turns the position back into one, so the order
// has to follow the enum's. The reader's loop counts to 4, the number of names here.
const char* kPhases[] = {"began", "moved", "stationary", "ended"};

// Lists only the sets with a bit on: mouse button 0 held and just pressed gives
// {"held":[0],"down":[0]}. With no bit on the result is {}, which InputStateToJson leaves out.
template <size_t Count, class Name>
nlohmann::json Buttons(const engine::ButtonStates<Count>& buttons, Name name) {
    nlohmann::json out = nlohmann::json::object();
    auto list = [&](const std::bitset<Count>& set) {
        nlohmann::json names = nlohmann::json::array();
        for (size_t i = 0; i < Count; ++i) {
            if (set[i]) names.push_back(name(i));
        }
        return names;
    };
    if (buttons.held.any()) out["held"] = list(buttons.held);
    if (buttons.pressed.any()) out["down"] = list(buttons.pressed);
    if (buttons.released.any()) out["up"] = list(buttons.released);
    return out;
}

// Undoes Buttons: an absent field leaves its set all off. Count cannot be deduced from the
// arguments, so the caller has to name it.
template <size_t Count, class Index>
engine::ButtonStates<Count> ButtonsFrom(const nlohmann::json& value, Index index) {
    engine::ButtonStates<Count> buttons;
    auto read = [&](const char* field, std::bitset<Count>& set) {
        if (!value.contains(field)) return;
        for (const auto& name : value.at(field)) set.set(index(name));
    };
    read("held", buttons.held);
    read("down", buttons.pressed);
    read("up", buttons.released);
    return buttons;
}

size_t KeyIndex(const nlohmann::json& name) {
    const auto key = engine::KeyCodeFromName(name.get<std::string>());
    if (!key) throw std::invalid_argument("no key named \"" + name.get<std::string>() + "\"");
    return size_t(*key);
}

// The range is checked before the cast, since a negative number would become a huge size_t.
size_t ButtonIndex(const nlohmann::json& number) {
    const int button = number.get<int>();
    if (button < 0 || button >= engine::kMouseButtonCount) throw std::invalid_argument("no mouse button " + number.dump());
    return size_t(button);
}

}  // namespace

nlohmann::json InputStateToJson(const engine::InputState& state) {
    nlohmann::json out = {{"mouse", {state.mousePosition.x, state.mousePosition.y}}};
    auto keys = Buttons(state.keys, [](size_t i) { return std::string(engine::KeyCodeName(engine::KeyCode(i))); });
    if (!keys.empty()) out["keys"] = std::move(keys);
    auto buttons = Buttons(state.mouseButtons, [](size_t i) { return int(i); });
    if (!buttons.empty()) out["buttons"] = std::move(buttons);
    // out["touches"] starts as null and the first push_back makes it an array, so a frame without
    // touches has no such field. Write builds its lists the same way.
    for (const engine::Touch& touch : state.touches) {
        out["touches"].push_back({{"finger", touch.fingerId},
                                  {"at", {touch.position.x, touch.position.y}},
                                  {"phase", kPhases[int(touch.phase)]},
                                  {"overWidget", touch.overWidget}});
    }
    return out;
}

// The mouse has to be there, as at() throws without it. The other fields are tested with
// contains() first, because [] on a const json must not be asked for a missing key.
engine::InputState InputStateFromJson(const nlohmann::json& value) {
    engine::InputState state;
    const auto& mouse = value.at("mouse");
    state.mousePosition = {mouse.at(0).get<float>(), mouse.at(1).get<float>()};
    if (value.contains("keys")) state.keys = ButtonsFrom<engine::kKeyCodeCount>(value["keys"], KeyIndex);
    if (value.contains("buttons")) {
        state.mouseButtons = ButtonsFrom<engine::kMouseButtonCount>(value["buttons"], ButtonIndex);
    }
    if (value.contains("touches")) {
        for (const auto& touch : value["touches"]) {
            const std::string phase = touch.at("phase").get<std::string>();
            // Stops at the matching name, 3 for "ended", or at 4 when there is none; the bound is
            // tested first so that kPhases[4] is not read.
            int index = 0;
            while (index < 4 && phase != kPhases[index]) ++index;
            if (index == 4) throw std::invalid_argument("no touch phase \"" + phase + "\"");
            const auto& at = touch.at("at");
            state.touches.push_back({touch.at("finger").get<int>(), {at.at(0).get<float>(), at.at(1).get<float>()},
                                     engine::TouchPhase(index), touch.at("overWidget").get<bool>()});
        }
    }
    return state;
}

// Read passes the steps back through ParseSimScript, so the field names have to be ones it knows.
// The kind decides which fields are written: a Call of operation "Fire" on type "Gun" gets
// "call":"Gun.Fire", and "args" only when there are some.
nlohmann::json SimStepToJson(const SimStep& step) {
    nlohmann::json out = {{"at", step.at}};
    switch (step.kind) {
        case SimStep::Kind::Call:
            out["call"] = step.type + "." + step.operation;
            if (!step.args.empty()) out["args"] = step.args;
            break;
        case SimStep::Kind::Joystick:
            out["joystick"] = {step.axes.x, step.axes.y};
            break;
        case SimStep::Kind::Touchpad:
            out["touchpad"] = {step.axes.x, step.axes.y};
            break;
        case SimStep::Kind::Key:
            out["key"] = step.name;
            break;
        case SimStep::Kind::Teleport:
            out["teleport"] = step.name;
            break;
        case SimStep::Kind::Ads:
            out["ads"] = step.ads;
            break;
    }
    return out;
}

// Uses the header fields alone; frames already in `header` are not written.
void RecordingWriter::Open(const std::filesystem::path& file, const InputRecording& header) {
    file_.open(file);
    if (!file_) throw std::runtime_error("cannot write the recording to " + file.string());
    file_ << nlohmann::json{{"recording", {{"seed", header.seed},
                                           {"scene", header.scene},
                                           {"prefs", header.prefs},
                                           {"screen", {header.screenWidth, header.screenHeight}},
                                           {"scripted", header.scripted}}}}
                 .dump()
          << "\n";
}

void RecordingWriter::Write(const RecordedFrame& frame) {
    nlohmann::json line = {{"seconds", frame.seconds}, {"input", InputStateToJson(frame.input)}};
    for (const SimStep& step : frame.steps) line["steps"].push_back(SimStepToJson(step));
    for (bool paused : frame.applicationPauses) line["applicationPauses"].push_back(paused);
    if (frame.screen) line["screen"] = {frame.screen->first, frame.screen->second};
    if (frame.closeAdvert) line["closeAdvert"] = true;
    file_ << line.dump() << "\n";
    // Flushed on each frame, so a run that ends abruptly still leaves the frames before it in the
    // file.
    file_.flush();
}

InputRecording InputRecording::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the recording " + file.string());
    InputRecording recording;
    std::string text;
    // Counts empty lines too, so an error gives the line number an editor shows.
    int lineNumber = 0;
    try {
        while (std::getline(in, text)) {
            ++lineNumber;
            if (text.empty()) continue;
            const nlohmann::json line = nlohmann::json::parse(text);
            if (lineNumber == 1) {
                const auto& header = line.at("recording");
                recording.seed = header.at("seed").get<uint32_t>();
                recording.scene = header.at("scene").get<std::string>();
                recording.prefs = header.at("prefs");
                recording.screenWidth = header.at("screen").at(0).get<int>();
                recording.screenHeight = header.at("screen").at(1).get<int>();
                // A header without this field is still read, as not scripted; the fields above
                // throw when missing.
                recording.scripted = header.value("scripted", false);
                continue;
            }
            RecordedFrame frame;
            frame.seconds = line.at("seconds").get<double>();
            // Both ends are shut out: 0 and 3600 throw.
            if (!(frame.seconds > 0 && frame.seconds < 3600)) throw std::invalid_argument("a frame's seconds must be above 0");
            frame.input = InputStateFromJson(line.at("input"));
            if (line.contains("steps")) {
                // Wrapped as {"steps": [...]}, the shape of a script, so that the script parser
                // reads and checks the steps.
                frame.steps = ParseSimScript({{"steps", line["steps"]}}, file.string()).steps;
            }
            if (line.contains("applicationPauses")) {
                for (const auto& paused : line["applicationPauses"]) frame.applicationPauses.push_back(paused.get<bool>());
            }
            if (line.contains("screen")) frame.screen = {line["screen"].at(0).get<int>(), line["screen"].at(1).get<int>()};
            frame.closeAdvert = line.value("closeAdvert", false);
            recording.frames.push_back(std::move(frame));
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(file.string() + ": line " + std::to_string(lineNumber) + ": " + error.what());
    }
    // Still 0 only when getline gave no line at all.
    if (lineNumber == 0) throw std::runtime_error(file.string() + ": empty: no recording header");
    return recording;
}
