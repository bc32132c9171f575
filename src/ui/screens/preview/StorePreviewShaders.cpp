/*
 * Turns the shop preview's resource names into registered shaders. Load maps the name with
 * ShaderNameOf, returns a shader already registered under it, and otherwise registers one with the
 * properties from PropertiesOf and a draw queue.
 */
#include "ui/screens/preview/StorePreviewShaders.h"

#include <vector>

#include "platform/render/Shader.h"

namespace HN::UI::Screens {

using Platform::Render::Shader;
using Platform::Render::ShaderProperty;
using Kind = Platform::Render::ShaderPropertyKind;

namespace {

std::vector<ShaderProperty> PropertiesOf(const std::string& resourceName) {
    if (resourceName == StorePreviewShaders::Wood) {
        return {{"_BaseMap", Kind::Texture},
                {"_BaseColor", Kind::Color},
                {"_StageShadow", Kind::Texture},
                {"_StageOrigin", Kind::Vector}};
    }
    if (resourceName == StorePreviewShaders::ShadowMask) {
        return {{"_StageOrigin", Kind::Vector}};
    }
    if (resourceName == StorePreviewShaders::Studio) {
        return {{"_BaseMap", Kind::Texture}, {"_BaseColor", Kind::Color}};
    }
    // The soft shadow ends up here: it is coloured by its vertices and declares no properties.
    return {};
}

}  // namespace

std::string StorePreviewShaders::ShaderNameOf(const std::string& resourceName) {
    for (const char* known : {Wood, SoftShadow, ShadowMask, Studio}) {
        if (resourceName == known) {
            // Only the folder changes: "UI/Store/PreviewWood" becomes "HN/UI/PreviewWood".
            // StudioShaderName must keep matching this result.
            return "HN/UI/" + resourceName.substr(std::string("UI/Store/").size());
        }
    }
    return {};
}

std::shared_ptr<Shader> StorePreviewShaders::Load(const std::string& resourceName) {
    const std::string name = ShaderNameOf(resourceName);
    if (name.empty()) {
        return nullptr;
    }
    // Looking first means each name is registered once and later calls share that shader.
    if (std::shared_ptr<Shader> found = Shader::Find(name)) {
        return found;
    }
    // Transparent surfaces (the shadows) draw after the opaque wood.
    const int queue = resourceName == SoftShadow ? 3000 : 2000;
    return Shader::Register(name, PropertiesOf(resourceName), queue);
}

}  // namespace HN::UI::Screens
