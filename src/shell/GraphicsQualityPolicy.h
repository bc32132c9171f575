#pragma once

#include <optional>
#include <string_view>

#include "shell/GraphicsQualityProfile.h"

namespace Hobnook::Config {

// The three graphics tiers the settings offer, and which one a saved tier name means.
class GraphicsQualityPolicy {
public:
    static const GraphicsQualityProfile& Low();
    static const GraphicsQualityProfile& Medium();
    static const GraphicsQualityProfile& High();

    // "Low" or "High" in any letter case; anything else, none included, is Medium, so a
    // setting saved by an older build or edited by hand still gives a sane picture.
    static const GraphicsQualityProfile& Resolve(std::optional<std::string_view> quality);

    // The engine's shadow resolution tier for a shadow map size.
    enum class ShadowTier { Low, Medium, High };
    static ShadowTier ShadowTierFor(int shadowmapResolution);
    // Soft shadows cost too much on the lowest tier; every other tier keeps them.
    static bool UsesSoftShadows(const GraphicsQualityProfile& profile);
};

}  // namespace Hobnook::Config
