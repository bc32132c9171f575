/*
 * Decides whether a kitchen has what it takes to make a dish. The recipe is planned with the same
 * planner the arrow guidance uses, and each step is then matched against the counters: a source
 * for fetched items and plates, a station for each action, a place to deliver. The first thing
 * missing settles the answer. Callers can pass their own counters or let the active ones in the
 * scene be collected.
 */
#include "gameplay/tutorial/RecipeIntroProducibility.h"

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "gameplay/tutorial/RecipeGuidePlanner.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Kitchen::CounterBase;
using Kitchen::KitchenActionType;

// The cast gives null for null entries and for other kinds of counter, so both drop out. Crates
// that act as sinks stay in and are sorted out by HasCrate.
std::vector<Kitchen::FoodSpawnCounter*> CratesOf(const RecipeIntroProducibility::Counters& counters) {
    std::vector<Kitchen::FoodSpawnCounter*> crates;
    for (CounterBase* counter : counters) {
        if (auto* crate = dynamic_cast<Kitchen::FoodSpawnCounter*>(counter)) {
            crates.push_back(crate);
        }
    }
    return crates;
}

bool HasSink(const RecipeIntroProducibility::Counters& counters) {
    for (const CounterBase* counter : counters) {
        if (counter != nullptr && counter->IsSink()) {
            return true;
        }
    }
    return false;
}

bool HasDelivery(const RecipeIntroProducibility::Counters& counters) {
    for (CounterBase* counter : counters) {
        if (dynamic_cast<Kitchen::DeliverCounter*>(counter) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Disabled counters are left out, so neither the check nor the arrow relies on one that is
// switched off. With no current Runtime the list is empty. The guidance's own lookups use this
// list too and dereference its entries without a null test.
RecipeIntroProducibility::Counters RecipeIntroProducibility::SceneCounters() {
    Counters counters;
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return counters;
    }
    for (CounterBase* counter : runtime->FindObjectsOfType<CounterBase>()) {
        if (counter->IsActiveAndEnabled()) {
            counters.push_back(counter);
        }
    }
    return counters;
}

bool RecipeIntroProducibility::CanProduce(std::string_view output, const Kitchen::RecipeBook* book) {
    return CanProduce(output, book, SceneCounters());
}

// An output without a plan counts as not producible. For a toastie of bread and chopped ham the
// kitchen needs a plate source, crates of "bread" and "ham", a board for Chop and a delivery
// counter. No crate of "ham_sliced" is asked for, since the plan fetches only "ham". Whether a
// counter is free or within reach plays no part.
bool RecipeIntroProducibility::CanProduce(std::string_view output, const Kitchen::RecipeBook* book,
                                          const Counters& counters) {
    const std::vector<GuideStep> plan = RecipeGuidePlanner::Plan(output, book);
    if (plan.empty()) {
        return false;
    }
    const std::vector<Kitchen::FoodSpawnCounter*> crates = CratesOf(counters);
    for (const GuideStep& step : plan) {
        switch (step.Kind) {
            case GuideStepKind::PickPlate:
                // Plates come from a plate crate, or else from a sink.
                if (!HasCrate(crates, "plate") && !HasSink(counters)) {
                    return false;
                }
                break;
            case GuideStepKind::GetItem:
                if (!HasCrate(crates, step.Item)) {
                    return false;
                }
                break;
            case GuideStepKind::ProcessItem:
                if (!HasStation(step.Action, counters)) {
                    return false;
                }
                break;
            case GuideStepKind::Deliver:
                if (!HasDelivery(counters)) {
                    return false;
                }
                break;
            // These two steps are accepted without looking for a counter, so a kitchen with no
            // empty worktop still passes.
            case GuideStepKind::PlacePlate:
            case GuideStepKind::AddToDish: break;
        }
    }
    return true;
}

// A sink is refused even if its item type matches; for plates the caller asks about sinks
// separately.
bool RecipeIntroProducibility::HasCrate(const std::vector<Kitchen::FoodSpawnCounter*>& crates,
                                        std::string_view itemType) {
    for (const Kitchen::FoodSpawnCounter* crate : crates) {
        if (crate != nullptr && !crate->IsSink() && crate->ItemType() == itemType) {
            return true;
        }
    }
    return false;
}

bool RecipeIntroProducibility::HasStation(KitchenActionType action) {
    return HasStation(action, SceneCounters());
}

// The type of counter and its own action must both fit: a StoveCounter set to Fry does not serve
// an Oven step, and Pan is looked for among the cutting counters, not the stoves. Keep the split
// equal to the one in RecipeIntroGuidance::NearestProcessingCounter.
bool RecipeIntroProducibility::HasStation(KitchenActionType action, const Counters& counters) {
    const bool boardAction = action == KitchenActionType::Chop || action == KitchenActionType::Pan;
    for (CounterBase* counter : counters) {
        if (boardAction) {
            if (const auto* board = dynamic_cast<Kitchen::CuttingCounter*>(counter);
                board != nullptr && board->ActionType() == action) {
                return true;
            }
        } else if (const auto* cooker = dynamic_cast<Kitchen::StoveCounter*>(counter);
                   cooker != nullptr && cooker->CookAction() == action) {
            return true;
        }
    }
    return false;
}

}  // namespace Hobnook::Gameplay::Tutorial
