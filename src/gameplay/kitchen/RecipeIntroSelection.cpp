/*
 * Walks the order pool once and asks the caller's test about each new id, so the result keeps the
 * order of the pool.
 */
#include "gameplay/kitchen/RecipeIntroSelection.h"

#include <algorithm>

namespace Hobnook::Gameplay::Kitchen {

std::vector<std::string> RecipeIntroSelection::Select(const std::vector<LevelConfig::ItemRate>* orderPool,
                                                      const TaughtTest& isTaught, bool allowIntro,
                                                      bool tutorialLevel) {
    std::vector<std::string> dishes;
    if (!allowIntro || tutorialLevel || orderPool == nullptr || !isTaught) {
        return dishes;
    }
    for (const LevelConfig::ItemRate& entry : *orderPool) {
        // The search covers only dishes already picked, so a taught dish listed twice is tested
        // twice.
        if (entry.itemId.empty() || std::find(dishes.begin(), dishes.end(), entry.itemId) != dishes.end()) {
            continue;
        }
        if (!isTaught(entry.itemId)) {
            dishes.push_back(entry.itemId);
        }
    }
    return dishes;
}

}  // namespace Hobnook::Gameplay::Kitchen
