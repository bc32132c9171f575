/*
 * Stateless rules for the editor's palette: which tab an entry belongs to, how its count reads,
 * which instruction suits the mode and selection, and how an atlas region is flipped vertically. A
 * null entry is accepted throughout.
 */
#include "ui/screens/maps/editor/MapEditorPaletteRules.h"

#include <algorithm>
#include <cctype>

#include "gameplay/maps/MapObjectLayer.h"

namespace HN::UI::Screens {

namespace {

using Hobnook::Gameplay::Maps::LayerValue;
using Hobnook::Gameplay::Maps::MapObjectLayer;
using StationKind = Hobnook::Gameplay::Maps::MapObjectCatalog::StationKind;

// Sizes are compared first so that std::equal cannot read past the shorter text. The casts matter
// because tolower is undefined for negative char values.
bool EqualsIgnoringCase(const std::string& text, std::string_view other) {
    return text.size() == other.size() && std::equal(text.begin(), text.end(), other.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

int MapEditorPaletteRules::TabForEntry(const Entry* entry) {
    if (entry == nullptr) {
        return -1;
    }
    // These checks come before the layer, so a spawn flag, Deliver or Conveyer lands in the
    // movable tab whatever its layer says.
    if (EqualsIgnoringCase(entry->objectType, SpawnFlagType) || entry->stationKind == StationKind::Deliver ||
        entry->stationKind == StationKind::Conveyer) {
        return MovableTab;
    }
    // A layer outside 0 to TabCount - 1 falls back to the counter tab, so the result is a usable
    // index for a non-null entry.
    return entry->layer >= 0 && entry->layer < TabCount ? entry->layer : CounterTab;
}

std::string MapEditorPaletteRules::FormatCountLabel(const Entry* entry, int placed) {
    if (entry == nullptr) {
        return {};
    }
    if (entry->IsUnlimited()) {
        return std::to_string(placed) + "/\u221E";
    }
    return std::to_string(placed) + "/" + std::to_string(entry->maxCount);
}

const char* MapEditorPaletteRules::InstructionFor(Mode mode, const Entry* selected) {
    switch (mode) {
        case Mode::Delete:
            return DeleteInstruction;
        case Mode::FreeMove:
            return LookInstruction;
        case Mode::Edit:
            break;
    }
    // Either sign of a floor is enough; no selection gives the general placing text.
    if (selected != nullptr &&
        (selected->layer == LayerValue(MapObjectLayer::Floor) || selected->stationKind == StationKind::Floor)) {
        return FloorInstruction;
    }
    return PlaceInstruction;
}

Platform::Engine::Rect MapEditorPaletteRules::BottomLeftRegion(const Platform::Engine::Rect& topLeftRegion,
                                                               float atlasHeight) {
    // In an atlas 1024 high, a region at y 100 and 50 high ends up at y 874.
    return {topLeftRegion.x, atlasHeight - topLeftRegion.y - topLeftRegion.height, topLeftRegion.width,
            topLeftRegion.height};
}

}  // namespace HN::UI::Screens
