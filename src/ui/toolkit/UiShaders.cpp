/*
 * Registers the kit's two canvas shaders by name, each with its own property list and the same
 * render queue. Both lists start from the shared picture and tint entries, and the shader's own
 * properties are appended after them. Register has to run before IsRegistered can give true.
 */
#include "ui/toolkit/UiShaders.h"

#include <memory>
#include <vector>

#include "platform/render/Shader.h"

namespace HN::UI {

namespace {

using Platform::Render::Shader;
using Platform::Render::ShaderProperty;
using Platform::Render::ShaderPropertyKind;

// What every canvas shader takes: the graphic's picture and tint.
std::vector<ShaderProperty> CanvasSurface() {
    return {{"_MainTex", ShaderPropertyKind::Texture}, {"_Color", ShaderPropertyKind::Color}};
}

constexpr int TransparentQueue = 3000;

}  // namespace

void UiShaders::Register() {
    std::vector<ShaderProperty> blob = CanvasSurface();
    blob.push_back({"_BlobColor", ShaderPropertyKind::Color});
    blob.push_back({"_ControlSize", ShaderPropertyKind::Vector});
    Shader::Register(WaterLoading, blob, TransparentQueue);

    std::vector<ShaderProperty> dots = CanvasSurface();
    dots.push_back({"_Height", ShaderPropertyKind::Float});
    dots.push_back({"_DotColor", ShaderPropertyKind::Color});
    dots.push_back({"_TransparentDot", ShaderPropertyKind::Float});
    dots.push_back({"_AspectRatio", ShaderPropertyKind::Float});
    dots.push_back({"_Dots", ShaderPropertyKind::Float});
    dots.push_back({"_HorizontalMovement", ShaderPropertyKind::Float});
    Shader::Register(BubbleTrans, dots, TransparentQueue);
}

// Looks up both names, so one missing shader is enough to give false.
bool UiShaders::IsRegistered() {
    return Shader::Find(WaterLoading) != nullptr && Shader::Find(BubbleTrans) != nullptr;
}

}  // namespace HN::UI
