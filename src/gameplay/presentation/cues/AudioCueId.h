#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Audio {

// Every sound the game asks for, by role rather than by clip.
enum class AudioCueId : std::int32_t {
    None = 0,
    Chop = 1,
    Dash = 2,
    FoodPickup = 3,
    FoodDrop = 4,
    Plate = 5,
    Merge = 6,
    WashDish = 7,
    Trash = 8,
    OvenDone = 9,
    Cash = 10,
    CountDown = 11,
    WinGame = 12,
    LoseGame = 13,
    StarClaim = 14,
    FryLoop = 15,
    OvenCookingLoop = 16,
    GameplayMusic = 17,
    OrderFail = 18,
    UiClick = 19,
    MenuMusic = 20,
    PickMapMusic = 21,
    BuildMapMusic = 22,
    ShopBuySuccess = 23,
    WalletImpact = 24,
};

}  // namespace Hobnook::Gameplay::Audio
