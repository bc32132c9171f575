/*
 * Links a built kitchen to the tutorial by matching counter names against a fixed table of roles.
 * AddTutorialTask creates the task object, hands it the recipe book and stores each recognised
 * counter in the field for its role. Nothing is validated here: a role that no counter fills keeps
 * its field unset, and TutorialTask::Start logs it.
 */
#include "gameplay/tutorial/TutorialSceneSetup.h"

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/tutorial/TutorialTask.h"
#include "platform/engine/GameObject.h"

namespace Hobnook::Gameplay::Tutorial {

// The match is exact and case-sensitive: "Stove" gives the Stove role, while "stove" or "Stove 1"
// gives none.
std::optional<TutorialCounterRole> TutorialSceneSetup::RoleForCounterName(std::string_view name) {
    struct Named {
        std::string_view name;
        TutorialCounterRole role;
    };
    static constexpr Named roles[] = {
        {"Plate", TutorialCounterRole::Plate},     {"Table", TutorialCounterRole::Table},
        {"Meat", TutorialCounterRole::Meat},       {"Stove", TutorialCounterRole::Stove},
        {"Cheese", TutorialCounterRole::Cheese},   {"Cutting", TutorialCounterRole::Cutting},
        {"Bread", TutorialCounterRole::Bread},     {"Deliver", TutorialCounterRole::Deliver},
    };
    for (const Named& named : roles) {
        if (named.name == name) {
            return named.role;
        }
    }
    return std::nullopt;
}

TutorialTask* TutorialSceneSetup::AddTutorialTask(const std::vector<Kitchen::CounterBase*>& counters,
                                                  const Kitchen::RecipeBook* recipeBook) {
    Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(TaskObjectName);
    auto* task = object->AddComponent<TutorialTask>();
    task->recipeBook = recipeBook;
    for (Kitchen::CounterBase* counter : counters) {
        // Null entries are allowed in the list and have to be passed over before the name is read.
        if (counter == nullptr) {
            continue;
        }
        const std::optional<TutorialCounterRole> role = RoleForCounterName(counter->GetGameObject().Name());
        if (!role) {
            continue;
        }
        // If two counters share a name, the later one in the list replaces the earlier. A new role
        // needs a case here as well as a row in the name table.
        switch (*role) {
            case TutorialCounterRole::Plate: task->plateCounter = counter; break;
            case TutorialCounterRole::Table: task->tableCounter = counter; break;
            case TutorialCounterRole::Meat: task->meatCounter = counter; break;
            case TutorialCounterRole::Stove: task->stoveCounter = counter; break;
            case TutorialCounterRole::Cheese: task->cheeseCounter = counter; break;
            case TutorialCounterRole::Cutting: task->cuttingCounter = counter; break;
            case TutorialCounterRole::Bread: task->breadCounter = counter; break;
            case TutorialCounterRole::Deliver: task->deliverCounter = counter; break;
        }
    }
    return task;
}

void TutorialSceneSetup::ResetStatics() {
    TutorialTask::ResetStatics();
}

}  // namespace Hobnook::Gameplay::Tutorial
