/*
 * Hands the arguments, without the program name, to RunCommandLine and returns its result as the
 * exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    SetProcessEndsWithCommand(true);
    return RunCommandLine(args, std::cout, std::cerr);
}
