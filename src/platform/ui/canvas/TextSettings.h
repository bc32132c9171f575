#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI::Canvas {

class FontAsset;

// The text renderer's settings, shared by every text: the default font and
// the global fallback list every font falls back to last (absent until
// created), and the font assets by name from the renderer's font folder.
// Headless, fonts come from the app, which registers the fonts it ships at
// boot, or from tests. Main thread only.
class TextSettings {
public:
    static std::shared_ptr<FontAsset> DefaultFont();
    static void SetDefaultFont(std::shared_ptr<FontAsset> font);

    static bool HasGlobalFallbackList();
    static std::vector<std::shared_ptr<FontAsset>>& EnsureGlobalFallbackList();
    // Null when there is no global list.
    static const std::vector<std::shared_ptr<FontAsset>>* GlobalFallbackList();

    static void RegisterFont(const std::string& name, std::shared_ptr<FontAsset> font);
    // Null for a font nobody registered.
    static std::shared_ptr<FontAsset> LoadFont(const std::string& name);

    // No default font, no global list, no fonts (between tests).
    static void Reset();
};

}  // namespace Platform::UI::Canvas
