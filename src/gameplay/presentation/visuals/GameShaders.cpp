/*
 * Registers four game shaders by name, each starting from the property list of the pipeline's
 * stock unlit shader and adding what its own effect needs. Register copies the stock list at the
 * moment it is called, so the stock shader has to be registered first. IsRegistered looks all four
 * names up again and keeps no flag of its own.
 */
#include "gameplay/presentation/visuals/GameShaders.h"

#include <memory>
#include <vector>

#include "platform/render/Shader.h"

namespace Hobnook::Gameplay::Visual {
namespace {

using Platform::Render::Shader;
using Platform::Render::ShaderProperty;
using Platform::Render::ShaderPropertyKind;

// The pipeline's surface properties, as its stock unlit shader declares them.
std::vector<ShaderProperty> PipelineSurface() {
    // Without the stock shader the list is empty, and the game's shaders then carry only their own
    // additions.
    const std::shared_ptr<Shader> stock = Shader::Find("Universal Render Pipeline/Unlit");
    return stock != nullptr ? stock->Properties() : std::vector<ShaderProperty>{};
}

std::vector<ShaderProperty> CharacterSurface() {
    std::vector<ShaderProperty> properties = PipelineSurface();
    properties.push_back({"_StageShadow", ShaderPropertyKind::Color});
    properties.push_back({"_StageOrigin", ShaderPropertyKind::Vector});
    properties.push_back({"_OutlineColor", ShaderPropertyKind::Color});
    properties.push_back({"_OutlineWidth", ShaderPropertyKind::Float});
    return properties;
}

// The flame's strip scrolls across the quad.
std::vector<ShaderProperty> FireSurface() {
    std::vector<ShaderProperty> properties = PipelineSurface();
    for (const char* name : {"_XTiling", "_TimeScale", "_TravelSpeed"}) {
        properties.push_back({name, ShaderPropertyKind::Float});
    }
    return properties;
}

}  // namespace

void GameShaders::Register() {
    // No queue is passed for the two character shaders, so they keep the default one.
    Shader::Register(CharacterUnlit, CharacterSurface());
    Shader::Register(CharacterOutline, CharacterSurface());
    Shader::Register(TutorialArrowOverlay, PipelineSurface(), OverlayRenderQueue);
    Shader::Register(FireBillboard, FireSurface(), TransparentRenderQueue);
}

bool GameShaders::IsRegistered() {
    return Shader::Find(CharacterUnlit) != nullptr && Shader::Find(CharacterOutline) != nullptr &&
           Shader::Find(TutorialArrowOverlay) != nullptr && Shader::Find(FireBillboard) != nullptr;
}

}  // namespace Hobnook::Gameplay::Visual
