#pragma once

#include <string>
#include <vector>

namespace Platform::Engine {
class ResourceStore;
}

namespace HN::UI {

// The fonts the game ships, listed in "UI/Fonts/FontList" ({"default": name,
// "fonts": [names]}), registered with the text renderer before the first
// screen. Headless, a font draws printable ASCII.
class ShippedFonts {
public:
    static constexpr const char* ListPath = "UI/Fonts/FontList";
    static constexpr const char* FallbackDefault = "Fredoka-Regular SDF";

    struct FontList {
        std::string defaultFont = FallbackDefault;
        std::vector<std::string> fonts;
    };

    // None listed (a missing or broken list) gives the default font alone.
    static FontList Read(Platform::Engine::ResourceStore& store);
    // Registers every listed font and makes the default one the renderer's
    // default. Returns how many were registered.
    static int RegisterAll(Platform::Engine::ResourceStore& store);
};

}  // namespace HN::UI
