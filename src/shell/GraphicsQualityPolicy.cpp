/*
 * Maps a saved quality name to one of three fixed profiles and derives the shadow settings from a
 * profile's values. Each profile is a function-local static, built on its first request and
 * returned by reference from then on, so callers share one instance per tier.
 */
#include "shell/GraphicsQualityPolicy.h"

#include "platform/engine/AsciiText.h"

namespace Hobnook::Config {

const GraphicsQualityProfile& GraphicsQualityPolicy::Low() {
    static const GraphicsQualityProfile profile("Low", 0.6f, 1, 0.7f, 20.0f, 512,
                                                AnisotropicFilteringMode::Disabled);
    return profile;
}

const GraphicsQualityProfile& GraphicsQualityPolicy::Medium() {
    static const GraphicsQualityProfile profile("Medium", 0.8f, 0, 1.0f, 35.0f, 1024,
                                                AnisotropicFilteringMode::PerTexture);
    return profile;
}

const GraphicsQualityProfile& GraphicsQualityPolicy::High() {
    static const GraphicsQualityProfile profile("High", 0.95f, 0, 2.0f, 50.0f, 2048,
                                                AnisotropicFilteringMode::ForcedOn);
    return profile;
}

const GraphicsQualityProfile& GraphicsQualityPolicy::Resolve(std::optional<std::string_view> quality) {
    if (!quality.has_value()) {
        return Medium();
    }
    // The text isn't trimmed here, so " low" falls through to Medium.
    if (Platform::Engine::AsciiText::EqualsIgnoringCase(*quality, "Low")) {
        return Low();
    }
    if (Platform::Engine::AsciiText::EqualsIgnoringCase(*quality, "High")) {
        return High();
    }
    return Medium();
}

GraphicsQualityPolicy::ShadowTier GraphicsQualityPolicy::ShadowTierFor(int shadowmapResolution) {
    // The limits sit one above the 512 and 1024 presets, so each preset lands in its own tier and
    // 513 is already Medium.
    if (shadowmapResolution < 513) {
        return ShadowTier::Low;
    }
    if (shadowmapResolution < 1025) {
        return ShadowTier::Medium;
    }
    return ShadowTier::High;
}

bool GraphicsQualityPolicy::UsesSoftShadows(const GraphicsQualityProfile& profile) {
    // Compares names rather than addresses, so a copy of the Low profile is treated as Low too.
    return profile.Name() != Low().Name();
}

}  // namespace Hobnook::Config
