#pragma once
#include <filesystem>
#include <optional>

#include "Command.h"

// `autoplay-report [--seeds N] [--scene PATH] [--level N]`: the bot plays every level of the
// scene (or the one given) from a fresh install on seeds 0 to N-1 and a table shows, a row for
// each level and seed, whether it won, the game and real seconds it took, the shots fired, the
// hits taken and the enemies killed. Exits 1 when a level was not won.
class AutoPlayReportCommand : public Command {
public:
    AutoPlayReportCommand();

protected:
    void DeclareOptions(OptionParser& options) override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    std::filesystem::path scene_;
    int seeds_ = 3;
    std::optional<int> level_;
};
