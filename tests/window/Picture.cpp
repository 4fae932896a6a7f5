/*
 * Loads an image into packed RGB and reduces regions of it to single numbers, so that tests can
 * judge a screenshot without matching exact pixels. Each measure turns the region's fractions into
 * pixel bounds through SpanOf and then reads the pixels through at, so fractions must stay within
 * 0 to 1.
 */
#include "Picture.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

namespace {

struct Span {
    int x0, y0, x1, y1;
};

// Truncates to whole pixels, with right and bottom exclusive: 0.25 to 0.5 of a width of 640 covers
// columns 160 to 319.
Span SpanOf(const Picture& picture, Picture::Region region) {
    return {int(region.left * float(picture.width)), int(region.top * float(picture.height)),
            int(region.right * float(picture.width)), int(region.bottom * float(picture.height))};
}

}  // namespace

Picture Picture::Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) throw std::runtime_error("cannot read the picture " + file.string());
    picture.rgb.assign(data, data + size_t(picture.width) * size_t(picture.height) * 3);
    stbi_image_free(data);
    return picture;
}

int Picture::DistinctColours(Region region) const {
    const Span span = SpanOf(*this, region);
    std::set<int> colours;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const uint8_t* p = at(x, y);
            // 255 / 8 is 31, so each bucket fits in five bits and different buckets cannot share a
            // key.
            colours.insert((p[0] / 8) << 10 | (p[1] / 8) << 5 | (p[2] / 8));
        }
    }
    return int(colours.size());
}

float Picture::MeanBrightness(Region region) const {
    const Span span = SpanOf(*this, region);
    double sum = 0;
    int count = 0;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x, ++count) {
            const uint8_t* p = at(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    }
    return count ? float(sum / count) : 0;
}

// The bounds come from this picture alone, so both must have the same size. Channel differences
// adding up to exactly 24 still count as equal, and an empty region gives 0.
float Picture::DifferentShare(const Picture& other, Region region) const {
    const Span span = SpanOf(*this, region);
    int different = 0, count = 0;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x, ++count) {
            const uint8_t *a = at(x, y), *b = other.at(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24) ++different;
        }
    }
    return count ? float(different) / float(count) : 0;
}
