#pragma once

#include <memory>
#include <string>

namespace Platform::Render {
class Shader;
}

namespace HN::UI::Screens {

// The shop preview's packaged shaders, by resource name. The wood darkens
// its top with "_StageShadow" placed by "_StageOrigin" (xyz the stage
// centre, w half the stage square); the soft shadow draws vertex colours
// with their alpha; the mask writes a character's silhouette; the studio
// look renders a character with "_BaseMap" and "_BaseColor".
class StorePreviewShaders {
public:
    static constexpr const char* Wood = "UI/Store/PreviewWood";
    static constexpr const char* SoftShadow = "UI/Store/PreviewSoftShadow";
    static constexpr const char* ShadowMask = "UI/Store/PreviewShadowMask";
    static constexpr const char* Studio = "UI/Store/PreviewStudio";
    // The name the studio shader carries once loaded.
    static constexpr const char* StudioShaderName = "HN/UI/PreviewStudio";

    // The shader packaged under one of the four resource names; none for another name.
    static std::shared_ptr<Platform::Render::Shader> Load(const std::string& resourceName);
    // The name a packaged shader carries ("HN/UI/Preview<kind>"); "" for another name.
    static std::string ShaderNameOf(const std::string& resourceName);
};

}  // namespace HN::UI::Screens
