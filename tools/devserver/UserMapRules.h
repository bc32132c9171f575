#pragma once

#include <cstdint>
#include <string_view>

namespace Hobnook::DevServer {

// The catalogue's decisions: which prices a map may carry, who may fetch
// its document and where a ranking period starts.
class UserMapRules {
public:
    static constexpr std::int64_t MinGems = 2;
    static constexpr std::int64_t MaxGems = 50;
    static constexpr std::int64_t MinCoins = 10;
    static constexpr std::int64_t MaxCoins = 200;
    static constexpr std::int64_t MaxPageSize = 100;
    static constexpr std::int64_t DefaultPageSize = 20;
    // Maps a creator may have asked upload addresses for and not yet
    // published; a new one drops the oldest past this.
    static constexpr std::int64_t MaxPendingMapsPerCreator = 4;

    // Free, or one currency within the publish popup's range.
    static bool IsValidPrice(std::int64_t gems, std::int64_t coins);
    static bool IsFree(std::int64_t gems, std::int64_t coins) { return gems == 0 && coins == 0; }

    struct Asker {
        bool IsCreator = false;
        bool IsOwner = false;
        bool HasActivePass = false;
    };
    // The creator, a buyer, anyone for a free map, or the holder of an
    // ad pass that has not expired.
    static bool MayFetchDocument(const Asker& asker, bool isFree);
    // Whether a buy charges at all: never the creator, an owner or a free map.
    static bool BuyCharges(const Asker& asker, bool isFree);

    // The first second of the ranking period ("today", "week", "month";
    // anything else counts every like); 0 for all time.
    static std::int64_t PeriodStart(std::string_view period, std::int64_t now);
};

}  // namespace Hobnook::DevServer
