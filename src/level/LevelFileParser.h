#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelLayout.h"

// Reads a level file (docs/level-format.md) into a LevelLayout. Anything the file gets wrong, and
// anything the level builder could not build from, throws LevelFileError at the place it was written.
class LevelFileParser {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;  // 1 MiB: a level is a few kilobytes

    static LevelLayout ParseFile(const std::filesystem::path& file);
    // The file's text, through the checks every level file gets (a regular file, not too large).
    static std::string ReadFile(const std::filesystem::path& file);
    // `fileName` is only for messages.
    static LevelLayout ParseText(std::string_view text, const std::string& fileName);

private:
    LevelFileParser(std::string_view text, const std::string& fileName);

    struct Line {
        int number = 0;  // from 1
        std::string_view text;
    };

    void ParseHeader();
    void ParseHeaderLine(const Line& line);
    void ParseEnemyLine(const Line& line, std::string_view number, std::string_view value, int valueColumn);
    void ParseMap();
    void ParseRow(const Line& line, int row);
    void PlaceMark(char mark, TileSpot spot);
    void CheckHeader();
    void CheckEnemies();
    void CheckWallMounts();
    void CheckObjectiveProps();

    [[noreturn]] void Fail(int line, int column, const std::string& reason) const;
    [[noreturn]] void Fail(const FilePlace& place, const std::string& reason) const;
    int Column(const Line& line, std::size_t byte) const;

    LevelLayout layout_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;  // the next line to read
    bool sawMap_ = false;
    // Where each header key was first written (value column), for "given twice" and later checks.
    std::vector<std::pair<std::string, FilePlace>> keys_;
};
