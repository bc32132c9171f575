#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// Which map id an upload carries, and how the backend's refusal to let
// anyone but the creator update a map is recognised.
class UgcPublishMapId {
public:
    static constexpr std::string_view CreatorDeniedPhrase = "only the map creator";
    static constexpr std::string_view NewMapId = "new";

    // Empty (the backend creates a new map) unless an existing map is being
    // edited; then the trimmed session map id, empty when blank or "new".
    static std::string ForUpload(std::string_view sessionMapId, bool isEditExisting);
    static bool IsCreatorDenied(std::string_view errorMessage);
};

}  // namespace Hobnook::Gameplay::Maps
