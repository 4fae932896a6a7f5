/*
 * Picks the command named by the first argument, builds its object for this one call, hands it the
 * remaining words and returns its exit code unchanged. The name is compared down a chain of ifs,
 * and a word that matches none ends in the usage and exit code 2. Apart from the default scene
 * path the usage is written by hand, so a new command has to go into both the chain and the text.
 * A flag beside them lets a command ask whether the process ends with it.
 */
#include "CommandLine.h"

#include <ostream>

#include "AutoPlayReportCommand.h"
#include "Command.h"
#include "MapCommand.h"
#include "LevelsCommand.h"
#include "NavMeshCommand.h"
#include "PrefsCommand.h"
#include "RunSceneCommand.h"
#include "SimCommand.h"
#ifdef STILLSHOT_WITH_WINDOW
#include "PlayCommand.h"
#include "ScreenshotCommand.h"
#endif
#include "ReplayCommand.h"

namespace {
// Starts false: until the setter is called, a command must not count on the exit to take its
// memory back. Set it before RunCommandLine, for a command sees whatever value stands when it
// asks.
bool processEndsWithCommand = false;
}  // namespace

void SetProcessEndsWithCommand(bool ends) { processEndsWithCommand = ends; }
bool ProcessEndsWithCommand() { return processEndsWithCommand; }

// The caller picks the stream: help that was asked for goes to `out` with code 0, while usage
// printed after a mistake goes to `err`.
void PrintUsage(std::ostream& stream) {
    // Adjacent literals join into one string, so each line needs its own \n; the text is split
    // only where the default scene's path goes in.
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
              "      [--autoplay] [--level N]\n"
              "      simulate a scene headless at 30 frames a second, driven by a script, and write a\n"
              "      JSON Lines trace (default: 10 s, seed 0, a fresh in-memory preference store);\n"
              "      --autoplay lets the bot play with the on-screen controls, --level N starts at\n"
              "      level index N (not with --prefs)\n"
              "  autoplay-report [--seeds N] [--scene PATH] [--level N]\n"
              "      the bot plays every level (or level index N) on seeds 0 to N-1 (default 3) and a\n"
              "      table shows each run: won, game and real seconds, shots, hits taken, kills;\n"
              "      exits 1 when a run was not won\n"
              "  play [--scene PATH] [--prefs PATH] [--seed N] [--record FILE] [--size WxH]\n"
              "      [--script PATH] [--frames N] [--trace PATH]\n"
              "      play in a window with mouse, keys and touch (WASD/arrows move, right-drag looks,\n"
              "      left button or Space fires, Left Shift runs, Left Control crouches, Escape pauses,\n"
              "      F1 shows the developer overlay); --record saves the run for replay\n"
              "  replay FILE [--trace PATH]\n"
              "      run a recording again headless and write the trace the played run wrote\n"
              "  screenshot [--scene PATH] [--prefs PATH] [--seed N] [--script PATH] [--frames N] --out F.png\n"
              "      [--size WxH]\n"
              "      run a scene as sim does for N frames (default 1) and save a picture of the last one\n"
              "      (default 1280x720; needs a display, Xvfb will do)\n"
              "  map --level N [--scene PATH] --out F.png\n"
              "      draw level N of the scene from above: walls, cover, doorways, the start, the\n"
              "      objective, enemies with their view cones and patrol route, hostages, stacks\n"
              "  prefs [--prefs PATH] list | get KEY | set KEY INT | set-float KEY X | set-string KEY TEXT | reset\n"
              "      inspect or edit the saved preferences\n"
              "  levels --check [PATHS...]\n"
              "      check the level files every shipped scene plays, or the files given: print each problem\n"
              "      as file:row:col: reason, and exit 1 when there is any\n"
              "  navmesh (--write | --check) [--scene PATH] [--folder PATH]\n"
              "      bake the nav mesh of every level of the scene and write the files the game loads\n"
              "      instead of baking (default folder: data/navmeshes/<scene name>; run it after\n"
              "      changing levels or the scene), or check that they are all there and up to date\n"
              "  --help\n"
              "      show this text\n";
}

// `args` starts at the command, without the program's name: `stillshot sim --seed 4` comes as
// "sim", "--seed", "4", which makes `command` "sim" and `rest` "--seed", "4".
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Has to come before front() and begin() + 1, which both need at least one element.
    if (args.empty()) {
        PrintUsage(err);
        return kExitBadArguments;
    }
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Looks at the first word alone: a `--help` after a command's name goes to that command's own
    // option parser.
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(out);
        return kExitDone;
    }
    // Each command is a temporary that lives to the end of its return statement, so its destructor
    // has run by the time the caller gets the code.
    if (command == "prefs") return PrefsCommand().Run(rest, out, err);
    if (command == "run-scene") return RunSceneCommand().Run(rest, out, err);
    if (command == "sim") return SimCommand().Run(rest, out, err);
    if (command == "autoplay-report") return AutoPlayReportCommand().Run(rest, out, err);
#ifdef STILLSHOT_WITH_WINDOW
    // In a build without STILLSHOT_WITH_WINDOW these two names fall through to the unknown-command
    // message, as their classes are not included there.
    if (command == "screenshot") return ScreenshotCommand().Run(rest, out, err);
    if (command == "play") return PlayCommand().Run(rest, out, err);
#endif
    if (command == "map") return MapCommand().Run(rest, out, err);
    if (command == "levels") return LevelsCommand().Run(rest, out, err);
    if (command == "navmesh") return NavMeshCommand().Run(rest, out, err);
    if (command == "replay") return ReplayCommand().Run(rest, out, err);
    err << "stillshot: unknown command '" << command << "'\n";
    PrintUsage(err);
    return kExitBadArguments;
}
