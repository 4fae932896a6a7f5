#include "level/LevelFileCache.h"

#include <map>
#include <mutex>
#include <string>

#include "level/LevelFileParser.h"

std::shared_ptr<const LevelFileCache::Level> LevelFileCache::Read(const std::filesystem::path& file) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const Level>> levels;
    const std::string name = file.string();
    std::string text = LevelFileParser::ReadFile(file);
    const std::lock_guard lock(guard);
    std::shared_ptr<const Level>& level = levels[name];
    if (!level || level->text != text) {
        level.reset();  // a file that no longer parses leaves nothing to reuse
        LevelLayout layout = LevelFileParser::ParseText(text, name);
        level = std::make_shared<const Level>(Level{std::move(text), std::move(layout)});
    }
    return level;
}
