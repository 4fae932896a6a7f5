#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A framebuffer of its own, colour and depth, bound while it exists: what is drawn goes there
// rather than to the window, so a picture can be taken from a window nobody sees.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // RGB rows from the top.
    std::vector<uint8_t> ReadPixels() const;
    // Writes a PNG; false with `error` set when the file cannot be written.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    uint32_t framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace engine
