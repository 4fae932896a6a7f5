#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "level/LevelLayout.h"

// Level files as the scene builders read them on every load: each read reads the file again
// (unless stat vouches that it is untouched, see engine::FileStamp) but parses it again only when
// its text changed, so a reload sees an edited file at once and an unchanged one costs a stat.
class LevelFileCache {
public:
    struct Level {
        std::string text;
        LevelLayout layout;
    };

    LevelFileCache() = delete;
    // Throws LevelFileError. What comes back stays valid while the caller holds it.
    static std::shared_ptr<const Level> Read(const std::filesystem::path& file);
};
