#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A PNG read back for checks: RGB pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    static Picture Load(const std::filesystem::path& file);
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }

    // A region given in fractions of the picture: left, top, right, bottom.
    struct Region {
        float left, top, right, bottom;
    };
    // Distinct colours in the region, each channel bucketed by 8.
    int DistinctColours(Region region) const;
    float MeanBrightness(Region region) const;
    // The share of pixels in the region that differ from `other`'s by more than a small amount.
    float DifferentShare(const Picture& other, Region region) const;
};
