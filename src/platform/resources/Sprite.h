#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/resources/DataAsset.h"

namespace engine {

// A picture: loaded by name from a PNG file in the resources folder (only its size is read;
// drawing is the renderer's business), or made while the game runs from pixels it keeps.
class Sprite : public DataAsset {
    ENGINE_TYPE(Sprite, DataAsset)
public:
    // Null with `error` set when the file is not a readable picture.
    static std::unique_ptr<Sprite> FromFile(const std::filesystem::path& file, std::string& error);
    // A picture of `width` x `height` pixels, given row by row from the bottom left. It is not a
    // resource: whoever holds it keeps it alive. Throws std::invalid_argument when the pixel count
    // does not match the size.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<Color> pixels,
                                              Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // One pixel of `color`, pivot at the centre, one pixel per unit: a plain coloured fill.
    static std::shared_ptr<Sprite> FromColor(Color color);

    const std::filesystem::path& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Empty for pictures read from files.
    const std::vector<Color>& pixels() const { return pixels_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    Sprite() = default;  // only from a file or pixels, so resource files cannot make empty pictures
    std::filesystem::path path_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

}  // namespace engine
