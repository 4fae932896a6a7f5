/*
 * Keeps one parsed level per path for the life of the process, shared between threads under a
 * lock. A file stamp decides whether to read the text again, and the text whether to parse it
 * again.
 */
#include "level/LevelFileCache.h"

#include <map>
#include <mutex>
#include <string>

#include "level/LevelFileParser.h"
#include "platform/scene/FileStamp.h"

std::shared_ptr<const LevelFileCache::Level> LevelFileCache::Read(const std::filesystem::path& file) {
    struct Entry {
        std::shared_ptr<const Level> level;
        engine::FileStamp stamp;  // taken before the level's text was read
    };
    static std::mutex guard;
    static std::map<std::string, Entry, std::less<>> levels;
    const std::string& name = file.native();
    // If the file is written between this and the read, the older stamp is stored with the newer
    // text, so a later call can notice the change.
    const engine::FileStamp stamp = engine::FileStamp::Take(file);
    {
        const std::lock_guard lock(guard);
        auto known = levels.find(name);
        if (known != levels.end() && known->second.level && known->second.stamp.VouchesFor(stamp)) {
            return known->second.level;
        }
    }
    std::string text = LevelFileParser::ReadFile(file);
    const std::lock_guard lock(guard);
    Entry& entry = levels[name];
    if (!entry.level || entry.level->text != text) {
        entry.level.reset();  // a file that no longer parses leaves nothing to reuse
        LevelLayout layout = LevelFileParser::ParseText(text, name);
        entry.level = std::make_shared<const Level>(Level{std::move(text), std::move(layout)});
    }
    // Renewed even when the text is the same, so a file that was only touched can be vouched for
    // next time.
    entry.stamp = stamp;
    return entry.level;
}
