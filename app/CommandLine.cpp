#include "CommandLine.h"

#include <ostream>

#include "Command.h"
#include "PrefsCommand.h"
#include "RunSceneCommand.h"
#include "SimCommand.h"

void PrintUsage(std::ostream& stream) {
    stream << "usage: stillshot <command> [options]\n"
              "\n"
              "commands:\n"
              "  run-scene [--scene PATH] [--prefs PATH] [--seed N] [--frames N]\n"
              "      run a scene headless, 1/30 s a frame, and print a summary\n"
              "      (default scene: "
           << DefaultScenePath().string()
           << ", 300 frames, seed 0)\n"
              "  sim [--scene PATH] [--prefs PATH] [--seed N] [--script PATH] [--seconds S | --frames N]\n"
              "      [--trace PATH] [--watch Type.Field | --watch Path/To/Object:Type.Field]...\n"
              "      simulate a scene headless at 30 frames a second, driven by a script, and write a\n"
              "      JSON Lines trace (default: 10 s, seed 0, a fresh in-memory preference store)\n"
              "  prefs [--prefs PATH] list | get KEY | set KEY INT | set-float KEY X | set-string KEY TEXT | reset\n"
              "      inspect or edit the saved preferences\n"
              "  --help\n"
              "      show this text\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return kExitBadArguments;
    }
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(out);
        return kExitDone;
    }
    if (command == "prefs") return PrefsCommand().Run(rest, out, err);
    if (command == "run-scene") return RunSceneCommand().Run(rest, out, err);
    if (command == "sim") return SimCommand().Run(rest, out, err);
    err << "stillshot: unknown command '" << command << "'\n";
    PrintUsage(err);
    return kExitBadArguments;
}
