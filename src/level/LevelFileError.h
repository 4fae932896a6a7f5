#pragma once
#include <stdexcept>
#include <string>

// A level file that cannot be used: the file, the place (line and column from 1, as an editor counts
// them) and the reason. what() reads "file:line:col: reason", or "file: reason" when the problem is
// the file as a whole (missing, unreadable, too large), which has no place (line and column 0).
class LevelFileError : public std::runtime_error {
public:
    LevelFileError(std::string file, int line, int column, std::string reason);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    int line_;
    int column_;
    std::string reason_;
};
