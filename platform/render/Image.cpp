/*
 * Keeps RGBA8 pixels in one row-major byte vector, four bytes to a pixel, and reads, shrinks and
 * saves them. The constructor ties the vector's length to the width and height, and the pixel
 * lookup, the halving and the PNG writer index by that agreement. Halving builds its result
 * through the same constructor, so a mip chain comes from halving each result in turn.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <stb/stb_image_write.h>

namespace engine {

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Negative sides are refused before the casts, which would turn them into huge unsigned
    // values.
    if (width < 0 || height < 0 ||
        rgba_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("image pixels do not match its size");
}

glm::u8vec4 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a " +
                                std::to_string(width_) + "x" + std::to_string(height_) + " image");
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)) *
                                   4];
    return {p[0], p[1], p[2], p[3]};
}

Image Image::halved() const {
    int w = std::max(1, width_ / 2), h = std::max(1, height_ / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    auto at = [this](int x, int y) {
        // The clamp matters where a side is 1: x = 0 asks for columns 0 and 1, and both read
        // column 0.
        x = std::min(x, width_ - 1);
        y = std::min(y, height_ - 1);
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    };
    std::size_t o = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (std::size_t c = 0; c < 4; ++c, ++o) {
                unsigned sum = rgba_[at(2 * x, 2 * y) + c] + rgba_[at(2 * x + 1, 2 * y) + c] +
                               rgba_[at(2 * x, 2 * y + 1) + c] + rgba_[at(2 * x + 1, 2 * y + 1) + c];
                // Adding 2 rounds to nearest: a sum of 10 gives 3, a sum of 9 gives 2. The largest
                // sum, 1020, gives 255, so the cast loses nothing.
                out[o] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return Image(w, h, std::move(out));
}

namespace {
void appendBytes(void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}
}  // namespace

bool Image::savePng(const std::string& path, std::string& error) const {
    // Checked before the file is opened, since opening truncates what is already there.
    if (width_ == 0 || height_ == 0) {
        error = "the image is empty";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open '" + path + "' for writing: " + std::strerror(errno);
        return false;
    }
    // The flush pushes out buffered bytes, so a write that failed inside appendBytes shows up here
    // through the stream's state.
    if (!stbi_write_png_to_func(appendBytes, &out, width_, height_, 4, rgba_.data(), width_ * 4) ||
        !out.flush()) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine
