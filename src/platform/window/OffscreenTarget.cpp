/*
 * Gives drawing a framebuffer of its own and reads the result back as RGB bytes or a PNG.
 * Construction leaves the framebuffer bound, so drawing lands there until something else is bound,
 * and destruction binds the window's again. Each of these steps needs the OpenGL context to be
 * current.
 */
#include "platform/window/OffscreenTarget.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The driver may refuse the size or formats, so completeness is checked before drawing starts.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("cannot make an off-screen picture of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    }
}

OffscreenTarget::~OffscreenTarget() {
    // Framebuffer 0 is the window's own, so later drawing goes there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
}

// OpenGL returns the bottom row first, so the rows are copied in reverse order. The read binding
// is left on this framebuffer.
std::vector<uint8_t> OffscreenTarget::ReadPixels() const {
    std::vector<uint8_t> bottomUp(size_t(width_) * size_t(height_) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // The default alignment pads rows to 4 bytes: a row 5 pixels wide would take 16 bytes instead
    // of 15 and no longer fit this tightly packed buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = size_t(width_) * 3;
    for (int y = 0; y < height_; ++y) {
        // In a picture 4 rows high, output row 0 comes from row 3 and row 3 from row 0.
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(size_t(height_ - 1 - y) * row), row,
                    topDown.begin() + std::ptrdiff_t(size_t(y) * row));
    }
    return topDown;
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string& error) const {
    const std::vector<uint8_t> pixels = ReadPixels();
    // The last argument is the length of a row in bytes, with no padding, matching what ReadPixels
    // returns.
    if (!stbi_write_png(file.string().c_str(), width_, height_, 3, pixels.data(), width_ * 3)) {
        error = "cannot write the picture to " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
