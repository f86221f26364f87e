#pragma once
// A picture in CPU memory: RGBA8 pixels, top row first, 4 bytes per pixel. What screen
// captures and render-texture read-backs return and what PNG files hold.

#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

}  // namespace engine
