#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

/// 8-bit RGBA pixels, row 0 at the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Throws std::out_of_range outside the image.
    glm::u8vec4 pixel(int x, int y) const;
    const std::uint8_t* data() const { return rgba_.data(); }

    /// The next mipmap level: half the size (never below 1), each pixel the rounded mean of the 2x2
    /// block it covers (the edge pixel repeats where a side is odd).
    Image halved() const;

    /// Writes a PNG; false (and `error` says why) when the file cannot be written.
    bool savePng(const std::string& path, std::string& error) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace engine
