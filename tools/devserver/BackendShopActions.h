#pragma once

#include "BackendAction.h"

namespace Hobnook::DevServer {

// The wallet, the inventory and what the shop sells: getWallet,
// getInventory, getUserAchievements, setSkin, setAccessory, buySkin,
// buyOtherItem, and the boot chain's configuration replies
// getOtherItemPrices, getServerConfig and getLevelScoreOverride.
class BackendShopActions {
public:
    static void Register(BackendActionTable& table, BackendContext& context);
};

}  // namespace Hobnook::DevServer
