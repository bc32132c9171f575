#pragma once

#include <string_view>

namespace Hobnook::Save {

// Whether a scene is a gameplay scene (a level, a versus map, a user map or
// the tutorial). Names are compared exactly, letter case included.
class GameSceneClassifier {
public:
    static bool IsGameSceneName(std::string_view sceneName);
};

}  // namespace Hobnook::Save
