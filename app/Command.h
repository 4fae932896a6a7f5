#pragma once
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "OptionParser.h"

// What a command's process exits with.
enum ExitCode { kExitDone = 0, kExitFailed = 1, kExitBadArguments = 2 };

// Input the user gave that proves bad once opened (a script, a trace path): exits 2 without the usage.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The steps every command takes: parse its arguments (a bad one prints the problem and the usage
// and exits 2), open what it works on (BadInput exits 2), then load and do the work (any other
// failure is reported and exits 1).
class Command {
public:
    explicit Command(std::string name) : name_(std::move(name)) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

protected:
    virtual void DeclareOptions(OptionParser& options) = 0;
    // The words after the options; by default a command takes none.
    virtual std::optional<std::string> TakeWords(const std::vector<std::string>& words);
    virtual void PrintUsage(std::ostream& stream) const;
    virtual void Open(std::ostream& err) {}
    virtual void Load() {}
    virtual int Work(std::ostream& out, std::ostream& err) = 0;
    // After the work, whatever its outcome: false (the command then exits 1) when something the
    // user expects kept could not be saved; `err` has said why.
    virtual bool Close(std::ostream& err) { return true; }

    // "stillshot sim: " and the like, before every message.
    std::string Prefix() const { return "stillshot " + name_ + ": "; }

private:
    std::string name_;
};
