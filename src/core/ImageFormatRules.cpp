/*
 * Names a picture format by comparing the leading bytes with known signatures. std::equal reads as
 * many bytes as the signature has, without knowing where the buffer ends, so a length check must
 * come before each comparison.
 */
#include "core/ImageFormatRules.h"

#include <algorithm>
#include <array>

namespace Hobnook::Core {

std::string ImageFormatRules::DetectImageFormatFromBuffer(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    constexpr std::array<std::uint8_t, 3> JpegSignature = {0xFF, 0xD8, 0xFF};
    constexpr std::array<std::uint8_t, 4> Riff = {'R', 'I', 'F', 'F'};
    constexpr std::array<std::uint8_t, 4> Webp = {'W', 'E', 'B', 'P'};

    if (bytes.size() <= 3) {
        return "";
    }
    // Neither of the other signatures starts with 0x89, so the answer is final here: the full PNG
    // signature or unknown.
    if (bytes.size() >= 8 && bytes[0] == 0x89) {
        return std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin()) ? "png" : "";
    }
    // At least four bytes are left after the first check, enough for the three compared here.
    if (std::equal(JpegSignature.begin(), JpegSignature.end(), bytes.begin())) {
        return "jpg";
    }
    // The file size in bytes 4 to 7 is skipped, so "WEBP" is looked for at offset 8 and twelve
    // bytes are needed.
    if (bytes.size() >= 12 && std::equal(Riff.begin(), Riff.end(), bytes.begin()) &&
        std::equal(Webp.begin(), Webp.end(), bytes.begin() + 8)) {
        return "webp";
    }
    return "";
}

}  // namespace Hobnook::Core
