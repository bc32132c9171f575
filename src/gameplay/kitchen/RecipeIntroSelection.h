#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gameplay/kitchen/LevelConfig.h"

namespace Hobnook::Gameplay::Kitchen {

// Which dishes of a level are taught with a teaching order before the
// round starts: those of the pool the player has not been taught yet, in
// pool order, once each. None outside solo play and in tutorial levels.
class RecipeIntroSelection {
public:
    using TaughtTest = std::function<bool(const std::string& dishId)>;

    static std::vector<std::string> Select(const std::vector<LevelConfig::ItemRate>* orderPool,
                                           const TaughtTest& isTaught, bool allowIntro, bool tutorialLevel);
};

}  // namespace Hobnook::Gameplay::Kitchen
