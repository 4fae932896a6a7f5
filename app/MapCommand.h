#pragma once
#include <filesystem>
#include <optional>

#include "SceneCommand.h"

// `map --level N [--scene PATH] --out F.png`: loads the scene (the shipped one unless --scene
// names another), reads the level file its level N was built from and draws that level from
// above into a PNG, each enemy's view cone taken from the scanner of the enemy the scene built.
class MapCommand : public SceneCommand {
public:
    MapCommand();

protected:
    void DeclareOptions(OptionParser& options) override;
    std::optional<std::string> TakeWords(const std::vector<std::string>& words) override;
    std::unique_ptr<engine::PreferenceStore> DefaultPrefs(std::ostream& err) const override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    std::optional<int> level_;
    std::optional<std::filesystem::path> out_;
};
