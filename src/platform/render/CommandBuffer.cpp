/*
 * Records rendering commands as plain data and replays them in order. The recording methods only
 * append to the list; textures and the draw log change in Execute. Shared pointers keep recorded
 * textures and materials alive until the commands are cleared, while a renderer is held by a
 * handle that is tested at replay.
 */
#include "platform/render/CommandBuffer.h"

#include <utility>

#include "platform/engine/Log.h"

namespace Platform::Render {

void CommandBuffer::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    RenderCommand command;
    command.kind = RenderCommandKind::SetRenderTarget;
    command.target = std::move(target);
    _commands.push_back(std::move(command));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Platform::Engine::Color& color) {
    RenderCommand command;
    command.kind = RenderCommandKind::ClearRenderTarget;
    command.clearDepth = clearDepth;
    command.clearColor = clearColor;
    command.color = color;
    _commands.push_back(std::move(command));
}

void CommandBuffer::DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material, int subMesh, int pass) {
    RenderCommand command;
    command.kind = RenderCommandKind::DrawRenderer;
    command.renderer = renderer;
    command.material = std::move(material);
    command.subMesh = subMesh;
    command.pass = pass;
    _commands.push_back(std::move(command));
}

void CommandBuffer::Blit(std::shared_ptr<RenderTexture> source, std::shared_ptr<RenderTexture> destination,
                         std::shared_ptr<Material> material, int pass) {
    RenderCommand command;
    command.kind = RenderCommandKind::Blit;
    command.source = std::move(source);
    command.target = std::move(destination);
    command.material = std::move(material);
    command.pass = pass;
    _commands.push_back(std::move(command));
}

void CommandBuffer::Execute() {
    ++_executions;
    // The current target is local to one run, so each Execute starts without one and a draw
    // recorded before any SetRenderTarget is skipped.
    std::shared_ptr<RenderTexture> target;
    for (const RenderCommand& command : _commands) {
        switch (command.kind) {
            case RenderCommandKind::SetRenderTarget:
                target = command.target;
                if (target != nullptr) {
                    target->Create();
                }
                break;
            case RenderCommandKind::ClearRenderTarget:
                // Only the colour part of a clear changes pixels; a depth-only clear passes
                // through without effect.
                if (target != nullptr && command.clearColor) {
                    target->FillColor(command.color);
                }
                break;
            case RenderCommandKind::DrawRenderer:
                if (!command.renderer || target == nullptr) {
                    Platform::Engine::Log::Warning("CommandBuffer '" + _name +
                                                   "': draw skipped (no renderer or no target)");
                    // Leaves the switch only, so the commands after a skipped draw still run.
                    break;
                }
                // Commands stay recorded after a run, so executing twice logs each valid draw
                // twice; the log grows until Release.
                _drawLog.push_back({target, command.renderer, command.material, command.subMesh, command.pass});
                break;
            case RenderCommandKind::Blit:
                // A blit uses its own destination and leaves the current target as it was, so
                // later draws still go to the last SetRenderTarget. The pixels are copied as they
                // are, without applying the material.
                if (command.source != nullptr && command.target != nullptr) {
                    command.target->CopyFrom(*command.source);
                }
                break;
        }
    }
}

}  // namespace Platform::Render
