#pragma once
// The `prefs` command of the command line: inspect and edit the preference file.
//
//   prefs [--prefs PATH] list | get KEY | set KEY INT | set-float KEY X | set-string KEY TEXT | reset
//
// `args` are the words after "prefs" (a leading "prefs" is skipped too). Exit codes: 0 done,
// 1 the key is absent or the change could not be saved, 2 bad arguments (usage goes to `err`).

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace engine
