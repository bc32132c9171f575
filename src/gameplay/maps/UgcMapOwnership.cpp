#include "gameplay/maps/UgcMapOwnership.h"

#include <algorithm>

#include "gameplay/maps/MapText.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

UgcMapOwnership::MapPrice::MapPrice(std::int32_t gems, std::int32_t coins)
    : PriceGems(std::max(gems, 0)), PriceCoins(std::max(coins, 0)) {}

bool UgcMapOwnership::IsCreator(std::string_view creatorUserId, std::string_view localUid) {
    const std::string_view creator = MapText::Trim(creatorUserId);
    const std::string_view local = MapText::Trim(localUid);
    return !creator.empty() && !local.empty() && Platform::Engine::AsciiText::EqualsIgnoringCase(creator, local);
}

}  // namespace Hobnook::Gameplay::Maps
