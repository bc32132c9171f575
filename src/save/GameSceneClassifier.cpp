/*
 * Tells from a scene's name or path whether it is a game scene: the path is cut to its last part,
 * which must equal one of three names or start with one of two prefixes, case included.
 */
#include "save/GameSceneClassifier.h"

namespace Hobnook::Save {
namespace {

// The part after the last separator, unless the separator ends the name.
std::string_view AfterLastSeparator(std::string_view name, char separator) {
    const std::size_t pos = name.rfind(separator);
    if (pos == std::string_view::npos || pos + 1 == name.size()) {
        return name;
    }
    return name.substr(pos + 1);
}

}  // namespace

bool GameSceneClassifier::IsGameSceneName(std::string_view sceneName) {
    if (sceneName.empty()) {
        return false;
    }
    // Both separators are handled in turn, so "Scenes/Level_3" and "Scenes\Level_3" each give
    // "Level_3".
    std::string_view name = AfterLastSeparator(sceneName, '/');
    name = AfterLastSeparator(name, '\\');
    if (name.empty()) {
        return false;
    }
    if (name == "KitchenGym" || name == "LevelTutorial" || name == "Game") {
        return true;
    }
    return name.starts_with("Level_") || name.starts_with("Pvp_");
}

}  // namespace Hobnook::Save
