#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"

// `navmesh (--write | --check) [--scene PATH] [--folder PATH]`: bakes the nav mesh of every level
// of the scene as the game meets it (the level chosen, the scene loaded, one frame run) and writes
// the files the game loads instead of baking (see BakedNavMeshes.h), dropping the folder's other
// baked files; or checks that the folder holds exactly those files, byte for byte, and exits 1
// naming each level whose file is missing or stale.
class NavMeshCommand : public Command {
public:
    NavMeshCommand() : Command("navmesh") {}

protected:
    void DeclareOptions(OptionParser& options) override;
    void PrintUsage(std::ostream& stream) const override;
    void Open(std::ostream& err) override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    struct Baked {
        std::string level;     // "level index 3 (Level 03)"
        std::string fileName;  // in the folder
        std::string bytes;
    };
    Baked BakeLevel(int index) const;
    int Write(const std::vector<Baked>& baked, std::ostream& out, std::ostream& err) const;
    int Check(const std::vector<Baked>& baked, std::ostream& out, std::ostream& err) const;
    std::string WriteCommand() const;

    enum class Mode { None, Write, Check };
    Mode mode_ = Mode::None;
    std::filesystem::path scene_;
    std::optional<std::filesystem::path> folder_;
};
