#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// The stillshot command line: `stillshot --help`, `stillshot prefs ...`, `stillshot run-scene ...`.
// Returns the process exit code: 0 done, 1 the work failed, 2 bad arguments (usage is printed).
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// main() says the process exits as soon as its command ends, so a command may leave what it only
// holds in memory (a parsed scene) to the exit, which takes it all back at once.
void SetProcessEndsWithCommand(bool ends);
bool ProcessEndsWithCommand();

void PrintUsage(std::ostream& stream);
