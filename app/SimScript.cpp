/*
 * Turns a JSON script into a list of timed steps, refusing bad input before anything runs.
 * ReadSimScript loads the file and hands it to ParseSimScript, which checks the outer shape, has
 * ReadStep check and convert each entry, then sorts the result by time. Every refusal made here
 * goes through Fail, so its message starts with the file name and, inside a step, the step's
 * place.
 */
#include "SimScript.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "platform/ads/AdSdkBehaviour.h"
#include "platform/scene/JsonFile.h"

namespace {

// Joins the parts into one message, such as "run.json: step 2: joystick: expected two numbers [x,
// y]"; an empty place drops out with its colon.
[[noreturn]] void Fail(const std::string& fileName, const std::string& where, const std::string& reason) {
    throw std::runtime_error(fmt::format("{}: {}{}", fileName, where.empty() ? "" : where + ": ", reason));
}

engine::Vector2 ReadAxes(const nlohmann::json& value, const std::string& fileName, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        Fail(fileName, where, "expected two numbers [x, y]");
    }
    const float x = value[0].get<float>(), y = value[1].get<float>();
    // The limits are checked after conversion to float, and both ends are allowed, so [-1, 1]
    // passes.
    if (x < -1 || x > 1 || y < -1 || y > 1) Fail(fileName, where, "axis values run from -1 to 1");
    return {x, y};
}

SimStep ReadStep(const nlohmann::json& value, const std::string& fileName, const std::string& where) {
    if (!value.is_object()) Fail(fileName, where, "expected an object");
    SimStep step;
    // The order of the tests matters: a missing key must be caught before the const operator[]
    // reads it, and the type before get converts it.
    if (!value.contains("at") || !value["at"].is_number() || value["at"].get<double>() < 0) {
        Fail(fileName, where, "\"at\" must be a number of seconds, 0 or more");
    }
    step.at = value["at"].get<double>();
    static const char* kActions[] = {"call", "joystick", "touchpad", "key", "teleport", "ads"};
    int actions = 0;
    for (const auto& [key, item] : value.items()) {
        // These two are not actions, so they are left out of the count below.
        if (key == "at" || key == "args") continue;
        if (std::find_if(std::begin(kActions), std::end(kActions), [&name = key](const char* a) { return name == a; }) ==
            std::end(kActions)) {
            Fail(fileName, where, "unknown key \"" + key + "\"");
        }
        ++actions;
    }
    // {"at": 1} counts 0 and a step with both "key" and "ads" counts 2; both are refused. The
    // branches below rely on exactly one action being present.
    if (actions != 1) Fail(fileName, where, "needs exactly one of call, joystick, touchpad, key, teleport, ads");
    if (value.contains("args") && !value.contains("call")) Fail(fileName, where, "\"args\" goes with \"call\"");

    if (value.contains("call")) {
        const auto& call = value["call"];
        // A value that is not a string becomes empty text, which has no dot and so fails the same
        // check as a malformed name.
        const std::string text = call.is_string() ? call.get<std::string>() : "";
        // Splits at the last dot, so the type may contain dots itself: "A.B.Run" gives type "A.B"
        // and operation "Run". ".Run" and "A." are refused because one side would be empty.
        const auto dot = text.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
            Fail(fileName, where, "\"call\" must be \"Type.Operation\"");
        }
        step.kind = SimStep::Kind::Call;
        step.type = text.substr(0, dot);
        step.operation = text.substr(dot + 1);
        if (value.contains("args")) {
            if (!value["args"].is_array()) Fail(fileName, where, "\"args\" must be a list");
            step.args = value["args"];
        }
    } else if (value.contains("ads")) {
        step.kind = SimStep::Kind::Ads;
        step.ads = value["ads"];
        try {
            // Applied to a temporary that is dropped at once, so bad settings are reported with
            // their step while parsing.
            engine::AdSdkBehaviour{}.Apply(step.ads);  // checked before the run
        } catch (const std::invalid_argument& error) {
            Fail(fileName, where + ": ads", error.what());
        }
    } else if (value.contains("joystick")) {
        step.kind = SimStep::Kind::Joystick;
        step.axes = ReadAxes(value["joystick"], fileName, where + ": joystick");
    } else if (value.contains("touchpad")) {
        step.kind = SimStep::Kind::Touchpad;
        step.axes = ReadAxes(value["touchpad"], fileName, where + ": touchpad");
    } else {
        // One action is certain here and the other four are ruled out, so if it is not "key" it
        // must be "teleport".
        const bool isKey = value.contains("key");
        const auto& name = value[isKey ? "key" : "teleport"];
        if (!name.is_string() || name.get<std::string>().empty()) {
            Fail(fileName, where, std::string("\"") + (isKey ? "key" : "teleport") + "\" must be a non-empty string");
        }
        step.kind = isKey ? SimStep::Kind::Key : SimStep::Kind::Teleport;
        step.name = name.get<std::string>();
    }
    return step;
}

}  // namespace

SimScript ParseSimScript(const nlohmann::json& document, const std::string& fileName) {
    if (!document.is_object() || !document.contains("steps") || !document["steps"].is_array()) {
        Fail(fileName, "", "expected {\"steps\": [...]}");
    }
    for (const auto& [key, item] : document.items()) {
        if (key != "steps") Fail(fileName, "", "unknown key \"" + key + "\"");
    }
    SimScript script;
    const auto& steps = document["steps"];
    // Steps are numbered from 1 in file order, before sorting, so an error points to the entry as
    // written.
    for (size_t i = 0; i < steps.size(); ++i) {
        script.steps.push_back(ReadStep(steps[i], fileName, fmt::format("step {}", i + 1)));
    }
    // Stable, so steps with equal times keep their file order: times 2, 1, 1 run as the second,
    // third, then first entry.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const SimStep& a, const SimStep& b) { return a.at < b.at; });
    return script;
}

SimScript ReadSimScript(const std::filesystem::path& file) {
    // Read like a scene file: a regular file of bounded size, every JSON error with its place.
    return ParseSimScript(engine::ReadJsonFile(file), file.string());
}
