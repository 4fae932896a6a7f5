#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `run-scene [--scene PATH] [--prefs PATH] [--seed N] [--frames N]`: loads a scene, runs it
// headless for N frames of 1/30 s and prints a summary. Exit 0 done, 1 failed, 2 bad arguments.
int RunSceneCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::filesystem::path DefaultScenePath();
