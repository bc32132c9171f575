// Downloaded map files and preview images are outside input. The bytes are read as a preview
// image header (PNG or JPEG) and as a map JSON by the inline validation. Neither may crash or
// throw; an accepted header always gives dimensions inside the preview limits, a refused one
// none and one of the header texts; the inline check gives either the text itself or an error.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/engine/Log.h"
#include "ui/screens/maps/UgcMapDownload.h"

namespace {

using HN::UI::Screens::UgcMapDownload;
using Hobnook::Fuzz::Check;

void CheckHeader(std::span<const std::uint8_t> bytes) {
    int width = -1;
    int height = -1;
    std::string error;
    const bool ok = UgcMapDownload::TryValidatePreviewHeader(bytes, width, height, error);
    if (ok) {
        Check(error.empty(), "an accepted header has no error");
        Check(width >= 1 && height >= 1 && width <= 4096 && height <= 4096, "accepted dimensions are in range");
        Check(static_cast<std::int64_t>(width) * height <= UgcMapDownload::MaxPreviewPixels,
              "accepted pixel count is in range");
    } else {
        Check(width == 0 && height == 0, "a refused header gives no dimensions");
        Check(error == "unsupported or malformed preview image header" || error == "preview image decode failed" ||
                  error == "preview dimensions exceed max" || error == "preview pixel count exceeds max",
              "a refused header names one of its texts");
    }
}

void CheckInline(std::string_view text) {
    const UgcMapDownload::Result result = UgcMapDownload::ValidateInlineMapJson(text);
    if (result.Ok()) {
        Check(*result.json == text, "an accepted map is returned unchanged");
        Check(!result.error, "an accepted map has no error");
    } else {
        Check(!result.json && result.error && !result.error->empty(), "a refused map has an error and no JSON");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Platform::Engine::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    CheckHeader(std::span<const std::uint8_t>(data, size));
    CheckInline(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
