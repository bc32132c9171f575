/*
 * Models render targets as colour arrays in main memory. Create allocates the array and Release
 * frees it; filling, copying and becoming the active target all call Create first. Temporary
 * textures come from a shared pool that keeps a reference to each one until the pool is cleared,
 * so giving one back only marks it free.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace Platform::Render {
namespace {

// Does not own the target, so Release and ClearTemporaryPool reset it when it points at a texture
// they let go.
RenderTexture* s_active = nullptr;

struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse;
};

std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

// Every descriptor field counts, so a new field must be added here or the pool will hand out
// textures that differ in it.
bool SameDescriptor(const RenderTextureDescriptor& a, const RenderTextureDescriptor& b) {
    return a.width == b.width && a.height == b.height && a.depthBufferBits == b.depthBufferBits &&
           a.format == b.format && a.sRGB == b.sRGB && a.msaaSamples == b.msaaSamples;
}

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture(descriptor.width, descriptor.height), _descriptor(descriptor) {
    // Takes over the size the base class holds, so the descriptor agrees with the pixel array.
    _descriptor.width = _width;
    _descriptor.height = _height;
}

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format, false, 1}) {}

bool RenderTexture::Create() {
    if (!_created) {
        // Widened before multiplying, so a large size does not overflow int. A repeated Create
        // skips this and keeps the pixels.
        _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color::Clear());
        _created = true;
    }
    return true;
}

void RenderTexture::Release() {
    _created = false;
    _pixels.clear();
    // clear() alone keeps the capacity; this asks for the memory to be given back.
    _pixels.shrink_to_fit();
    if (s_active == this) {
        s_active = nullptr;
    }
}

Color RenderTexture::GetPixel(int x, int y) const {
    // Reads outside the texture, or before it is created, give transparent black instead of
    // failing.
    if (!_created || x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color::Clear();
    }
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void RenderTexture::FillColor(const Color& color) {
    Create();
    std::fill(_pixels.begin(), _pixels.end(), color);
}

void RenderTexture::CopyFrom(const RenderTexture& source) {
    Create();
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // Integer division picks the nearest lower source pixel: from 4 wide to 8 wide, x = 5
            // reads column 5 * 4 / 8 = 2.
            const int sourceX = x * source.Width() / _width;
            const int sourceY = y * source.Height() / _height;
            _pixels[static_cast<size_t>(y) * _width + x] = source.GetPixel(sourceX, sourceY);
        }
    }
}

RenderTexture* RenderTexture::Active() {
    return s_active;
}

void RenderTexture::SetActive(RenderTexture* target) {
    if (target != nullptr) {
        target->Create();
    }
    s_active = target;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    for (PoolEntry& entry : Pool()) {
        // A reused texture comes back as its last user left it, old pixels included, so clear it
        // if that matters.
        if (!entry.inUse && SameDescriptor(entry.texture->Descriptor(), descriptor)) {
            entry.inUse = true;
            return entry.texture;
        }
    }
    auto texture = std::make_shared<RenderTexture>(descriptor);
    texture->Create();
    Pool().push_back({texture, true});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (PoolEntry& entry : Pool()) {
        // A texture that is not from the pool matches no entry and is left alone.
        if (entry.texture == texture) {
            entry.inUse = false;
        }
    }
}

int RenderTexture::TemporaryPoolSize() {
    return static_cast<int>(Pool().size());
}

void RenderTexture::ClearTemporaryPool() {
    // The active pointer is dropped before the pool's references, which may be the last ones.
    for (PoolEntry& entry : Pool()) {
        if (s_active == entry.texture.get()) {
            s_active = nullptr;
        }
    }
    Pool().clear();
}

}  // namespace Platform::Render
