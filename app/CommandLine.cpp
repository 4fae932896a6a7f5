#include "CommandLine.h"

#include <ostream>

#include "RunSceneCommand.h"
#include "platform/prefs/PrefsCommand.h"

void PrintUsage(std::ostream& stream) {
    stream << "usage: stillshot <command> [options]\n"
              "\n"
              "commands:\n"
              "  run-scene [--scene PATH] [--prefs PATH] [--seed N] [--frames N]\n"
              "      run a scene headless, 1/30 s a frame, and print a summary\n"
              "      (default scene: "
           << DefaultScenePath().string()
           << ", 300 frames, seed 0)\n"
              "  prefs [--prefs PATH] list | get KEY | set KEY INT | set-float KEY X | set-string KEY TEXT | reset\n"
              "      inspect or edit the saved preferences\n"
              "  --help\n"
              "      show this text\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return 2;
    }
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(out);
        return 0;
    }
    if (command == "prefs") return engine::RunPrefsCommand(rest, out, err);
    if (command == "run-scene") return RunSceneCommand(rest, out, err);
    err << "stillshot: unknown command '" << command << "'\n";
    PrintUsage(err);
    return 2;
}
