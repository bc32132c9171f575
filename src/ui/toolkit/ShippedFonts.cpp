/*
 * Turns the font list resource into fonts the text renderer can find by name. RegisterAll takes
 * its names from Read, which hands back a list that contains its own default font even when the
 * resource gave nothing.
 */
#include "ui/toolkit/ShippedFonts.h"

#include <algorithm>
#include <memory>

#include "platform/engine/FieldReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/TextSettings.h"

namespace HN::UI {

namespace {

std::u32string PrintableAscii() {
    std::u32string characters;
    // Runs from the space to 0x7E, 95 characters; 0x7F is a control code and stays out.
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        characters.push_back(c);
    }
    return characters;
}

}  // namespace

ShippedFonts::FontList ShippedFonts::Read(Platform::Engine::ResourceStore& store) {
    FontList list;
    if (std::optional<Platform::Engine::FieldReader> fields = store.LoadFields(ListPath)) {
        fields->Read("default", list.defaultFont);
        fields->Read("fonts", list.fonts);
    } else {
        Platform::Engine::Log::Warning(std::string("[ShippedFonts] no font list at ") + ListPath);
    }
    // Blank names go first, so a list holding just blanks counts as empty and still receives the
    // default below.
    std::erase(list.fonts, std::string());
    if (list.defaultFont.empty()) {
        list.defaultFont = FallbackDefault;
    }
    if (std::find(list.fonts.begin(), list.fonts.end(), list.defaultFont) == list.fonts.end()) {
        list.fonts.insert(list.fonts.begin(), list.defaultFont);
    }
    return list;
}

int ShippedFonts::RegisterAll(Platform::Engine::ResourceStore& store) {
    const FontList list = Read(store);
    for (const std::string& name : list.fonts) {
        Platform::UI::Canvas::TextSettings::RegisterFont(
            name, std::make_shared<Platform::UI::Canvas::FontAsset>(name, PrintableAscii()));
    }
    // The default is looked up by name, so this has to follow the loop that registers it.
    Platform::UI::Canvas::TextSettings::SetDefaultFont(Platform::UI::Canvas::TextSettings::LoadFont(list.defaultFont));
    return static_cast<int>(list.fonts.size());
}

}  // namespace HN::UI
