#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/Texture.h"

namespace Platform::Render {

using Platform::Engine::Color;

enum class RenderTextureFormat { ARGB32, Default, DefaultHDR, R8, Depth };

struct RenderTextureDescriptor {
    int width = 256;
    int height = 256;
    int depthBufferBits = 0;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    bool sRGB = false;
    int msaaSamples = 1;
};

// A texture cameras and command buffers render into. Headless, its memory
// holds colours only: clears and blits really fill it, so pixels read back
// from it are what those calls left; drawn renderers are only recorded (the
// draw list on the command buffer). Active() is the target ReadPixels reads.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBufferBits,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);

    const RenderTextureDescriptor& Descriptor() const { return _descriptor; }
    int Depth() const { return _descriptor.depthBufferBits; }
    RenderTextureFormat Format() const { return _descriptor.format; }

    // Creates the device memory (cleared to transparent black); the first use also does.
    bool Create();
    void Release();
    bool IsCreated() const { return _created; }

    Color GetPixel(int x, int y) const;
    void FillColor(const Color& color);
    // Copies source's pixels, scaling by nearest sampling when sizes differ.
    void CopyFrom(const RenderTexture& source);

    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);

    // A texture from the pool, or a new one when no free one matches.
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    static int TemporaryPoolSize();
    static void ClearTemporaryPool();

private:
    RenderTextureDescriptor _descriptor;
    bool _created = false;
    std::vector<Color> _pixels;
};

}  // namespace Platform::Render
