#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Hobnook::Core {

// Tells downloaded pictures apart by their first bytes.
class ImageFormatRules {
public:
    // "png", "jpg", "webp" or the empty string.
    static std::string DetectImageFormatFromBuffer(std::span<const std::uint8_t> bytes);
};

}  // namespace Hobnook::Core
