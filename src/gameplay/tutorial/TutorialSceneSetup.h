#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "gameplay/tutorial/TutorialStep.h"

namespace Hobnook::Gameplay::Kitchen {
class CounterBase;
class RecipeBook;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Tutorial {

class TutorialTask;

// Puts the tutorial onto the built kitchen of "LevelTutorial": the level's
// counters are named after their roles ("Plate", "Table", "Meat", "Stove",
// "Cheese", "Cutting", "Bread", "Deliver"), and one scene object
// "TutorialTask" gets the task with those counters and the recipe book.
class TutorialSceneSetup {
public:
    static constexpr const char* SceneName = "LevelTutorial";
    static constexpr const char* TaskObjectName = "TutorialTask";

    // The role a counter of this name plays in the tutorial; none for other names.
    static std::optional<TutorialCounterRole> RoleForCounterName(std::string_view name);
    // Adds the task to the active scene. Counters without a role are left
    // out; a missing role is reported by the task when it starts.
    static TutorialTask* AddTutorialTask(const std::vector<Kitchen::CounterBase*>& counters,
                                         const Kitchen::RecipeBook* recipeBook);
    // The start-up reset of the tutorial's statics.
    static void ResetStatics();
};

}  // namespace Hobnook::Gameplay::Tutorial
