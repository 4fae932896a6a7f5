/*
 * Drives a command through its steps and turns the outcome into an exit code. Bad arguments and
 * BadInput return before Load, so neither Work nor Close follows them. Once Load has begun, Close
 * is reached even when Load or Work throws a std::exception.
 */
#include "Command.h"

#include <exception>
#include <ostream>

#include "CommandLine.h"
#include "platform/core/PrintableText.h"

int Command::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    OptionParser options;
    DeclareOptions(options);
    std::vector<std::string> words;
    auto problem = options.Parse(args, words);
    if (!problem) problem = TakeWords(words);
    if (problem) {
        err << Prefix() << engine::ValidUtf8(*problem) << "\n";
        PrintUsage(err);
        return kExitBadArguments;
    }
    try {
        Open(err);
    } catch (const BadInput& error) {
        err << Prefix() << engine::ValidUtf8(error.what()) << "\n";
        return kExitBadArguments;
    }
    // Stays at failed unless Work returns a code of its own.
    int code = kExitFailed;
    try {
        Load();
        code = Work(out, err);
    } catch (const std::exception& error) {
        err << Prefix() << engine::ValidUtf8(error.what()) << "\n";
    }
    // Close stands first in the test so that it runs whatever the code is.
    if (!Close(err) && code == kExitDone) code = kExitFailed;
    return code;
}

std::optional<std::string> Command::TakeWords(const std::vector<std::string>& words) {
    if (words.empty()) return std::nullopt;
    return "unexpected argument '" + words.front() + "'";
}

void Command::PrintUsage(std::ostream& stream) const { ::PrintUsage(stream); }
