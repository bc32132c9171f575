/*
 * Keeps the default font, the fallback list and the named fonts in one static object that each
 * method reaches through Settings(), so a change shows in the next call.
 */
#include "platform/ui/canvas/TextSettings.h"

#include <map>
#include <optional>

#include "platform/ui/canvas/FontAsset.h"

namespace Platform::UI::Canvas {
namespace {

struct State {
    std::shared_ptr<FontAsset> defaultFont;
    // Without a value no list was created; a created list with no fonts in it still counts as
    // present.
    std::optional<std::vector<std::shared_ptr<FontAsset>>> globalFallbacks;
    std::map<std::string, std::shared_ptr<FontAsset>> fonts;
};

State& Settings() {
    static State state;
    return state;
}

}  // namespace

std::shared_ptr<FontAsset> TextSettings::DefaultFont() {
    return Settings().defaultFont;
}

void TextSettings::SetDefaultFont(std::shared_ptr<FontAsset> font) {
    Settings().defaultFont = std::move(font);
}

bool TextSettings::HasGlobalFallbackList() {
    return Settings().globalFallbacks.has_value();
}

// The reference points into the shared state, so it must not be kept across Reset, which destroys
// the list.
std::vector<std::shared_ptr<FontAsset>>& TextSettings::EnsureGlobalFallbackList() {
    if (!Settings().globalFallbacks) {
        Settings().globalFallbacks.emplace();
    }
    return *Settings().globalFallbacks;
}

const std::vector<std::shared_ptr<FontAsset>>* TextSettings::GlobalFallbackList() {
    return Settings().globalFallbacks ? &*Settings().globalFallbacks : nullptr;
}

void TextSettings::RegisterFont(const std::string& name, std::shared_ptr<FontAsset> font) {
    // Registering a name again replaces its font for later loads.
    Settings().fonts[name] = std::move(font);
}

std::shared_ptr<FontAsset> TextSettings::LoadFont(const std::string& name) {
    const auto found = Settings().fonts.find(name);
    return found != Settings().fonts.end() ? found->second : nullptr;
}

void TextSettings::Reset() {
    Settings() = State();
}

}  // namespace Platform::UI::Canvas
