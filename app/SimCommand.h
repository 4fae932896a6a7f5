#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// `sim [--scene PATH] [--prefs PATH] [--seed N] [--script PATH] [--seconds S | --frames N]
//      [--trace PATH] [--watch SPEC]...`: runs a scene headless at 30 frames per second of real
// time, feeding it a script of steps, and writes a JSON Lines trace, one line a frame, then a
// summary line. Exit 0 done, 1 the scene failed, 2 bad arguments or script.
int SimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
