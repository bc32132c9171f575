#pragma once

#include <string>

namespace Hobnook::Config {

// How strongly textures are filtered at grazing angles.
enum class AnisotropicFilteringMode : int { Disabled = 0, PerTexture = 1, ForcedOn = 2 };

// One graphics tier's fixed engine values. Built once per preset; read-only after.
class GraphicsQualityProfile {
public:
    GraphicsQualityProfile(std::string name, float renderScale, int globalTextureMipmapLimit, float lodBias,
                           float shadowDistance, int shadowmapResolution,
                           AnisotropicFilteringMode anisotropicFiltering);

    const std::string& Name() const { return _name; }
    float RenderScale() const { return _renderScale; }
    // Mip levels dropped from every texture; 0 keeps full resolution.
    int GlobalTextureMipmapLimit() const { return _globalTextureMipmapLimit; }
    float LodBias() const { return _lodBias; }
    float ShadowDistance() const { return _shadowDistance; }
    // Shadow map size in texels.
    int ShadowmapResolution() const { return _shadowmapResolution; }
    AnisotropicFilteringMode AnisotropicFiltering() const { return _anisotropicFiltering; }

private:
    std::string _name;
    float _renderScale;
    int _globalTextureMipmapLimit;
    float _lodBias;
    float _shadowDistance;
    int _shadowmapResolution;
    AnisotropicFilteringMode _anisotropicFiltering;
};

}  // namespace Hobnook::Config
