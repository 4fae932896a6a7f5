#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/BuildSites.h"
#include "platform/scene/FileStamp.h"

namespace engine {

// A JSON file that is read often and seldom changes (a scene that reloads): every Read checks the
// file again, through the same checks and with the same errors as ReadJsonFile, and parses it only
// when its text differs from the last read, so what comes back is always the file as it is now.
// The text is read again unless stat shows the file untouched since it was last read (FileStamp).
// Its `{"$build": ...}` values are made again by their builders on every Read, so what they are
// built from (level files) is read as it is now too.
class ParsedJsonFile {
public:
    explicit ParsedJsonFile(std::filesystem::path file) : file_(std::move(file)) {}
    ~ParsedJsonFile();
    ParsedJsonFile(const ParsedJsonFile&) = delete;
    ParsedJsonFile& operator=(const ParsedJsonFile&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Valid until the next Read.
    const nlohmann::json& Read();
    // Changes whenever a Read gives a document that differs from the one the Read before gave
    // (the file's text changed, or a builder made another value); 0 before the first Read.
    uint64_t revision() const { return revision_; }

    // For a process about to end: while an ExitFollows lives, a file that goes leaves its parsed
    // document to the process's exit, which hands the whole heap back at once, instead of freeing
    // it value by value (a scene's is a hundred thousand blocks and more). Builds with a sanitizer
    // free it as always, so that their leak check still sees every block.
    class ExitFollows {
    public:
        ExitFollows();
        ~ExitFollows();
        ExitFollows(const ExitFollows&) = delete;
        ExitFollows& operator=(const ExitFollows&) = delete;
    };
    static bool leavesDocumentsToExit();  // false in builds with a sanitizer
    static size_t documentsLeftToExit();  // so far in this process

private:
    void ReadText(const FileStamp& stamp);

    std::filesystem::path file_;
    std::string text_;
    FileStamp stamp_;  // taken before text_ was read
    nlohmann::json document_;
    BuildSites sites_;
    bool parsed_ = false;
    uint64_t revision_ = 0;
};

}  // namespace engine
