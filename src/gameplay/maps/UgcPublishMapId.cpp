/*
 * Picks the map id an upload carries and recognises the creator refusal by searching the error
 * text for a fixed phrase, both without regard to letter case.
 */
#include "gameplay/maps/UgcPublishMapId.h"

#include "gameplay/maps/MapText.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

std::string UgcPublishMapId::ForUpload(std::string_view sessionMapId, bool isEditExisting) {
    if (!isEditExisting) {
        return {};
    }
    const std::string_view id = MapText::Trim(sessionMapId);
    // The whole id must match, so "news" is kept.
    if (id.empty() || AsciiText::EqualsIgnoringCase(id, NewMapId)) {
        return {};
    }
    return std::string(id);
}

bool UgcPublishMapId::IsCreatorDenied(std::string_view errorMessage) {
    return !errorMessage.empty() && AsciiText::ContainsIgnoringCase(errorMessage, CreatorDeniedPhrase);
}

}  // namespace Hobnook::Gameplay::Maps
