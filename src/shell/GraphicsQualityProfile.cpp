/*
 * Stores one graphics tier's values exactly as given; the class has getters but no setters, so
 * different values mean another instance.
 */
#include "shell/GraphicsQualityProfile.h"

#include <utility>

namespace Hobnook::Config {

// The name is taken by value and moved, so a temporary is not copied.
GraphicsQualityProfile::GraphicsQualityProfile(std::string name, float renderScale,
                                               int globalTextureMipmapLimit, float lodBias,
                                               float shadowDistance, int shadowmapResolution,
                                               AnisotropicFilteringMode anisotropicFiltering)
    : _name(std::move(name)),
      _renderScale(renderScale),
      _globalTextureMipmapLimit(globalTextureMipmapLimit),
      _lodBias(lodBias),
      _shadowDistance(shadowDistance),
      _shadowmapResolution(shadowmapResolution),
      _anisotropicFiltering(anisotropicFiltering) {}

}  // namespace Hobnook::Config
