#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace Platform::Render {

enum class RenderCommandKind { SetRenderTarget, ClearRenderTarget, DrawRenderer, Blit };

struct RenderCommand {
    RenderCommandKind kind = RenderCommandKind::SetRenderTarget;
    std::shared_ptr<RenderTexture> target;  // SetRenderTarget, Blit destination
    std::shared_ptr<RenderTexture> source;  // Blit
    bool clearDepth = false;
    bool clearColor = false;
    Platform::Engine::Color color;
    Platform::Engine::Handle<Renderer> renderer;
    std::shared_ptr<Material> material;
    int subMesh = 0;
    int pass = -1;
};

// A list of rendering commands recorded now and run later with Execute.
// Running clears and blits really changes the targets' pixels; draws are
// logged with the target they went to (DrawLog), since nothing is rasterised.
class CommandBuffer {
public:
    struct Draw {
        std::shared_ptr<RenderTexture> target;
        Platform::Engine::Handle<Renderer> renderer;
        std::shared_ptr<Material> material;
        int subMesh;
        int pass;
    };

    explicit CommandBuffer(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Platform::Engine::Color& color);
    void DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material, int subMesh = 0, int pass = -1);
    void Blit(std::shared_ptr<RenderTexture> source, std::shared_ptr<RenderTexture> destination,
              std::shared_ptr<Material> material = nullptr, int pass = -1);

    const std::vector<RenderCommand>& Commands() const { return _commands; }
    // Runs the commands in order. A draw of a destroyed renderer or without a
    // target is skipped with a warning.
    void Execute();
    const std::vector<Draw>& DrawLog() const { return _drawLog; }
    int ExecuteCount() const { return _executions; }
    // Forgets the commands.
    void Clear() { _commands.clear(); }
    void Release() {
        _commands.clear();
        _drawLog.clear();
    }

private:
    std::string _name;
    std::vector<RenderCommand> _commands;
    std::vector<Draw> _drawLog;
    int _executions = 0;
};

}  // namespace Platform::Render
