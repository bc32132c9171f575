/*
 * Implements a texture backed by an array of colours, row by row from the bottom. Writes pass
 * through Stored, which reduces a colour to what the format can hold, so reads return the stored
 * values without converting. While the texture is readable the array has width times height
 * entries; Apply can drop it, after which CheckReadable must guard every access. LoadImage and
 * EncodeToPng flip the rows, because image files run from the top.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/RenderTexture.h"

namespace Platform::Render {
namespace {

float Quantize(float channel) {
    // Rounds to the nearest of 256 levels: 0.5 becomes 127.5, then 128, and is kept as 128/255,
    // about 0.502.
    return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

}  // namespace

// The base class runs first, so the pixel count uses the corrected _width and _height, not the
// arguments. Stored reads _format, which must therefore stay declared before _pixels.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture(width, height), _format(format), _mipChain(mipChain), _linear(linear),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), Stored(Color::Clear())) {}

Color Texture2D::Stored(const Color& color) const {
    const Color q{Quantize(color.r), Quantize(color.g), Quantize(color.b), Quantize(color.a)};
    switch (_format) {
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return q;
        case TextureFormat::RGB24:
            return {q.r, q.g, q.b, 1.0f};
        case TextureFormat::R8:
            return {q.r, 0.0f, 0.0f, 1.0f};
        case TextureFormat::Alpha8:
            return {1.0f, 1.0f, 1.0f, q.a};
    }
    // Reached only by a value outside the enum's named formats.
    return q;
}

bool Texture2D::CheckReadable(const char* what) const {
    if (!_readable) {
        Platform::Engine::Log::Error("Texture '" + Name() + "' is not readable: " + what + " refused");
    }
    return _readable;
}

int Texture2D::WrapIndex(int value, int size) const {
    switch (WrapMode()) {
        case TextureWrapMode::Clamp:
            return std::clamp(value, 0, size - 1);
        case TextureWrapMode::Repeat:
            // The remainder of a negative number is negative in C++, so the size is added before a
            // second remainder. With size 4, -1 gives -1, then 3.
            return ((value % size) + size) % size;
        case TextureWrapMode::Mirror: {
            const int period = size * 2;
            const int folded = ((value % period) + period) % period;
            // With size 4 the period is 8: 4 folds to 3 and -1 becomes 7, then 0. The edge pixel
            // thus appears twice in a row at each turn.
            return folded < size ? folded : period - 1 - folded;
        }
    }
    return std::clamp(value, 0, size - 1);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel")) {
        return Color::Clear();
    }
    const int column = WrapIndex(x, _width);
    const int row = WrapIndex(y, _height);
    return _pixels[static_cast<size_t>(row) * _width + column];
}

bool Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!CheckReadable("SetPixel")) {
        return false;
    }
    // Writes do not follow the wrap mode as reads do. They are dropped without a log entry, which
    // lets ReadPixels run over the edge quietly.
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return false;
    }
    _pixels[static_cast<size_t>(y) * _width + x] = Stored(color);
    return true;
}

std::vector<Color> Texture2D::GetPixels() const {
    if (!CheckReadable("GetPixels")) {
        return {};
    }
    return _pixels;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (!CheckReadable("SetPixels")) {
        return false;
    }
    // Checked before anything is written, so a list of the wrong length changes nothing.
    if (pixels.size() != _pixels.size()) {
        Platform::Engine::Log::Error("Texture '" + Name() + "': SetPixels needs " + std::to_string(_pixels.size()) +
                                     " pixels, got " + std::to_string(pixels.size()));
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        _pixels[i] = Stored(pixels[i]);
    }
    return true;
}

bool Texture2D::Fill(const Color& color) {
    if (!CheckReadable("Fill")) {
        return false;
    }
    // One colour fills the whole texture, so it is converted just once.
    std::fill(_pixels.begin(), _pixels.end(), Stored(color));
    return true;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    ++_uploads;
    if (makeNoLongerReadable) {
        _readable = false;
        // Clearing alone would keep the memory reserved. Width and height stay as they were, so
        // from here on they no longer describe the array and _readable has to be checked first.
        _pixels.clear();
        _pixels.shrink_to_fit();
    }
}

bool Texture2D::ReadPixels(const Platform::Engine::Rect& source, int destX, int destY) {
    const RenderTexture* active = RenderTexture::Active();
    // The target is tested first, so a call without one returns false and logs nothing.
    if (active == nullptr || !CheckReadable("ReadPixels")) {
        return false;
    }
    // The casts cut off fractions, so a rect starting at 2.9 copies from pixel 2.
    const int left = static_cast<int>(source.x);
    const int bottom = static_cast<int>(source.y);
    const int width = static_cast<int>(source.width);
    const int height = static_cast<int>(source.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sourceX = left + x;
            const int sourceY = bottom + y;
            if (sourceX < 0 || sourceY < 0 || sourceX >= active->Width() || sourceY >= active->Height()) {
                // Pixels outside the render target are skipped, and the matching destination
                // pixels keep their old colour. The call still returns true, even if nothing
                // overlapped.
                continue;
            }
            SetPixel(destX + x, destY + y, active->GetPixel(sourceX, sourceY));
        }
    }
    return true;
}

bool Texture2D::Reinitialize(int width, int height) {
    // Unlike the constructor, this refuses a bad size rather than raising it to 1, and leaves the
    // texture as it was.
    if (width <= 0 || height <= 0) {
        return false;
    }
    _width = width;
    _height = height;
    // The pixels are allocated again below, so a texture that had dropped them can be used once
    // more.
    _readable = true;
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Stored(Color::Clear()));
    return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, bool makeNoLongerReadable) {
    const Platform::Image::DecodeResult decoded = Platform::Image::ImageCodec::Decode(bytes);
    // Tested before anything is touched, which is what keeps the old pixels when decoding fails.
    if (!decoded.image || !decoded.image->IsValid()) {
        Platform::Engine::Log::Error("Texture '" + Name() + "': image refused: " + decoded.error);
        return false;
    }
    const Platform::Image::Image& image = *decoded.image;
    // Also makes an unreadable texture readable, so LoadImage needs no CheckReadable call.
    Reinitialize(image.width, image.height);
    // Decoded rows run top to bottom; a texture's row 0 is the bottom one.
    for (int y = 0; y < image.height; ++y) {
        // For an image 2 wide and 3 high, texture row 0 reads file row 2, which starts at byte 2 *
        // 2 * 4 = 16.
        const size_t sourceRow = static_cast<size_t>(image.height - 1 - y) * image.width * 4;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[sourceRow + static_cast<size_t>(x) * 4];
            _pixels[static_cast<size_t>(y) * _width + x] =
                Stored({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    }
    // Has to come last, since it may free the pixels just written.
    Apply(false, makeNoLongerReadable);
    return true;
}

std::optional<std::vector<std::uint8_t>> Texture2D::EncodeToPng() const {
    if (!CheckReadable("EncodeToPng")) {
        return std::nullopt;
    }
    Platform::Image::Image image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(static_cast<size_t>(_width) * _height * 4);
    for (int y = 0; y < _height; ++y) {
        // The same flip as in LoadImage, so loading an image and encoding it again keeps it
        // upright.
        const size_t targetRow = static_cast<size_t>(_height - 1 - y) * _width * 4;
        for (int x = 0; x < _width; ++x) {
            const Color& c = _pixels[static_cast<size_t>(y) * _width + x];
            std::uint8_t* p = &image.rgba[targetRow + static_cast<size_t>(x) * 4];
            // Stored channels are multiples of 1/255, so this gives back the original level.
            // Rounding matters: a product just under a whole number would otherwise be cut to the
            // level below.
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return Platform::Image::ImageCodec::EncodePng(image);
}

}  // namespace Platform::Render
