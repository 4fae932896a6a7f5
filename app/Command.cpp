#include "Command.h"

#include <exception>
#include <ostream>

#include "CommandLine.h"

int Command::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    OptionParser options;
    DeclareOptions(options);
    std::vector<std::string> words;
    auto problem = options.Parse(args, words);
    if (!problem) problem = TakeWords(words);
    if (problem) {
        err << Prefix() << *problem << "\n";
        PrintUsage(err);
        return kExitBadArguments;
    }
    try {
        Open(err);
    } catch (const BadInput& error) {
        err << Prefix() << error.what() << "\n";
        return kExitBadArguments;
    }
    try {
        Load();
        return Work(out, err);
    } catch (const std::exception& error) {
        err << Prefix() << error.what() << "\n";
        return kExitFailed;
    }
}

std::optional<std::string> Command::TakeWords(const std::vector<std::string>& words) {
    if (words.empty()) return std::nullopt;
    return "unexpected argument '" + words.front() + "'";
}

void Command::PrintUsage(std::ostream& stream) const { ::PrintUsage(stream); }
