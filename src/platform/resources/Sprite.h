#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/resources/DataAsset.h"

namespace engine {

// A picture loaded by name from a PNG file in the resources folder. Only its size is read;
// drawing is the renderer's business.
class Sprite : public DataAsset {
    ENGINE_TYPE(Sprite, DataAsset)
public:
    // Null with `error` set when the file is not a readable picture.
    static std::unique_ptr<Sprite> FromFile(const std::filesystem::path& file, std::string& error);

    const std::filesystem::path& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Sprite() = default;  // only from a file, so resource files cannot make empty pictures
    std::filesystem::path path_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
