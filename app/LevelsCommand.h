#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"

// `levels --check [PATHS...]`: checks the level files every shipped scene plays (or the files
// given) and prints each problem as `file:row:col: reason`. Exits 1 when there is any.
class LevelsCommand : public Command {
public:
    LevelsCommand() : Command("levels") {}

protected:
    void DeclareOptions(OptionParser& options) override;
    std::optional<std::string> TakeWords(const std::vector<std::string>& words) override;
    void PrintUsage(std::ostream& stream) const override;
    void Open(std::ostream& err) override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    bool check_ = false;
    std::vector<std::filesystem::path> files_;  // empty: the shipped levels
};
