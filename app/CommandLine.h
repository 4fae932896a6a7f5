#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// The stillshot command line: `stillshot --help`, `stillshot prefs ...`, `stillshot run-scene ...`.
// Returns the process exit code: 0 done, 1 the work failed, 2 bad arguments (usage is printed).
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

void PrintUsage(std::ostream& stream);
