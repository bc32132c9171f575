#pragma once

#include <functional>
#include <string>

#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/UgcMapValidator.h"
#include "ui/screens/maps/editor/MapEditorToolkitPopup.h"

namespace HN::UI::Screens {

// The report of a failed validation: the errors, then one button per missing
// object, which closes the popup and leads to that object in the palette.
class MapEditorValidationPopup : public MapEditorToolkitPopup {
public:
    static constexpr const char* ObjectName = "MapEditorValidationPopup";
    static constexpr const char* Title = "Map validation";
    static constexpr const char* MissingPrefix = "Missing_";
    static constexpr const char* MissingSkin = "Textures/LayerLab/Button01_Gray";

    using ItemCallback = std::function<void(const std::string& objectType)>;

    static MapEditorValidationPopup* Open(Platform::Engine::Transform& parent,
                                          const Hobnook::Gameplay::Maps::UgcMapValidator::Result& result,
                                          const Hobnook::Gameplay::Maps::MapObjectCatalog* catalog,
                                          ItemCallback onItem);
};

}  // namespace HN::UI::Screens
