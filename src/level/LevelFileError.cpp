/*
 * Builds the error's full text and also keeps its parts for separate use.
 */
#include "level/LevelFileError.h"

namespace {

// A line of 0 or less means no known place, so line and column are left out.
std::string Message(const std::string& file, int line, int column, const std::string& reason) {
    if (line <= 0) return file + ": " + reason;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason;
}

}  // namespace

// The base is initialised first, so Message reads the strings before they are moved.
LevelFileError::LevelFileError(std::string file, int line, int column, std::string reason)
    : std::runtime_error(Message(file, line, column, reason)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}
