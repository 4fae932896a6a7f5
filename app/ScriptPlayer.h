#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "SimInput.h"
#include "SimScript.h"

namespace engine {
class Engine;
}

// Feeds a script's steps into a run frame by frame: before frame n (from 1) every step due at
// or before its start, (n - 1) / 30 s, is applied, as the simulator does.
class ScriptPlayer {
public:
    ScriptPlayer(engine::Engine& engine, SimScript script, std::ostream& notes);
    // Reads and checks a script file; the problem, naming the file, when it is no good.
    static std::optional<std::string> Load(const std::filesystem::path& file, SimScript& script);

    void BeforeFrame(int frame);

private:
    SimScript script_;
    SimInput input_;
    size_t next_ = 0;
};
