#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct SimScript;

// `sim [--scene PATH] [--prefs PATH] [--seed N] [--script PATH] [--seconds S | --frames N]
//      [--trace PATH] [--watch SPEC]...`: runs a scene headless at 30 frames per second of real
// time, feeding it a script of steps, and writes a JSON Lines trace, one line a frame, then a
// summary line. Exit 0 done, 1 the scene failed, 2 bad arguments or script.
int SimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Checks what can be checked before a run: the keys, types and operations a script names.
std::optional<std::string> CheckScriptCalls(const SimScript& script, const std::string& fileName);
