#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"

namespace engine {
class PreferenceStore;
}

// `prefs [--prefs PATH] list | get KEY | set KEY INT | set-float KEY X | set-string KEY TEXT | reset`:
// inspects and edits the preference file. Exits 1 when the key is absent or the change could not
// be saved.
class PrefsCommand : public Command {
public:
    PrefsCommand();
    ~PrefsCommand() override;

protected:
    void DeclareOptions(OptionParser& options) override;
    std::optional<std::string> TakeWords(const std::vector<std::string>& words) override;
    void PrintUsage(std::ostream& stream) const override;
    void Open(std::ostream& err) override;
    int Work(std::ostream& out, std::ostream& err) override;

private:
    int List(std::ostream& out) const;
    int Get(std::ostream& out, std::ostream& err) const;
    int Save(std::ostream& err);

    std::filesystem::path file_;
    std::vector<std::string> words_;  // the subcommand, then its arguments
    std::optional<std::int32_t> integer_;
    std::optional<float> real_;
    std::unique_ptr<engine::PreferenceStore> store_;
};
