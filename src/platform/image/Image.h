#pragma once

#include <cstdint>
#include <vector>

namespace Platform::Image {

// Pixels as 8-bit RGBA, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool IsValid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    }
};

}  // namespace Platform::Image
