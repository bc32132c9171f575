/*
 * Checks the rule that decides whether a kitchen can make a dish, using a six-recipe book and bare
 * counters, with no level, network or player. The fixture's helpers create counters on scene
 * objects and also collect them in a list, so the rule can be asked over the scene, over that list
 * or over a filtered copy. One test takes pieces away from a full kitchen, one builds a small
 * kitchen up until the answer turns true, and one asks the crate and station checks directly.
 */
#include "gameplay/tutorial/RecipeIntroProducibility.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/SinkCounter.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Kitchen::CounterBase;
using Kitchen::KitchenActionType;
using Platform::Engine::GameObject;

// The cheese burger unfolds to three crates and two stations: bread as it is, meat_uncook through
// Fry, cheese through Chop. It leaves addPlate out and still needs plates; the wrap sets it to
// false and does not.
const char* BurgerBook = R"({"recipes": [
    {"output": "meat_cooked", "ingredients": ["meat_uncook"], "actionType": "Fry", "step": 5},
    {"output": "cheese_slide", "ingredients": ["cheese"], "actionType": "Chop", "step": 3},
    {"output": "dough_pan", "ingredients": ["dough"], "actionType": "Pan", "step": 3},
    {"output": "cheese_burger", "ingredients": ["bread", "meat_cooked", "cheese_slide"]},
    {"output": "flatbread", "ingredients": ["dough_pan"], "addPlate": false, "actionType": "None"},
    {"output": "wrap", "ingredients": ["dough_pan", "cheese_slide"], "addPlate": false}
]})";

// Counters on plain scene objects: the rule only looks at their kinds and settings.
class RecipeIntroProducibilityTest : public ::testing::Test {
protected:
    template <typename T>
    T* Add(std::function<void(T&)> configure = {}) {
        T* counter = GameObject::Create("Counter")->AddComponent<T>();
        // The default argument is an empty std::function, and calling one throws
        // std::bad_function_call.
        if (configure) {
            configure(*counter);
        }
        counters.push_back(counter);
        return counter;
    }
    Kitchen::FoodSpawnCounter* Crate(const char* item) {
        return Add<Kitchen::FoodSpawnCounter>([item](Kitchen::FoodSpawnCounter& c) { c.ConfigureItemType(item); });
    }
    // Every crate, board, stove and window the cheese burger needs, plus a sink.
    void FullBurgerKitchen() {
        Crate("bread");
        Crate("meat_uncook");
        Crate("cheese");
        Add<Kitchen::StoveCounter>();
        Add<Kitchen::CuttingCounter>();
        Add<Kitchen::SinkCounter>();
        Add<Kitchen::DeliverCounter>();
        Add<Kitchen::BaseCounter>();
    }
    bool CanProduce(const char* output) {
        return RecipeIntroProducibility::CanProduce(output, &book, counters);
    }

    Platform::Engine::LogCapture quiet;
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    // Declared after the clock it is built from, and before the raw counter pointers, because
    // members are constructed in declaration order.
    Platform::Engine::Runtime runtime{clock};
    Kitchen::RecipeBook book = *Kitchen::RecipeBook::FromJson(BurgerBook).value;
    std::vector<CounterBase*> counters;
};

TEST_F(RecipeIntroProducibilityTest, ASinkGivesPlatesWhenNoCrateDoes) {
    FullBurgerKitchen();
    EXPECT_TRUE(CanProduce("cheese_burger"));
    // The overload without a list finds the same counters because Add creates them in the running
    // scene.
    EXPECT_TRUE(RecipeIntroProducibility::CanProduce("cheese_burger", &book))
        << "the scene's own counters give the same answer";
}

// Starts from a kitchen that passes and drops one kind of counter per case, so a true answer means
// the rule overlooked that kind.
TEST_F(RecipeIntroProducibilityTest, EachMissingPieceOfTheKitchenRefusesTheDish) {
    struct Case {
        const char* label;
        std::function<bool(CounterBase*)> leaveOut;
    };
    const auto crateOf = [](const char* item) {
        return [item](CounterBase* c) {
            auto* crate = dynamic_cast<Kitchen::FoodSpawnCounter*>(c);
            // A sink also casts to FoodSpawnCounter, so it is ruled out by IsSink and not by the
            // cast.
            return crate != nullptr && !crate->IsSink() && crate->ItemType() == item;
        };
    };
    const Case cases[] = {
        {"no cheese crate", crateOf("cheese")},
        {"no bread crate", crateOf("bread")},
        {"no delivery window", [](CounterBase* c) { return dynamic_cast<Kitchen::DeliverCounter*>(c) != nullptr; }},
        {"no stove", [](CounterBase* c) { return dynamic_cast<Kitchen::StoveCounter*>(c) != nullptr; }},
        {"no board", [](CounterBase* c) { return dynamic_cast<Kitchen::CuttingCounter*>(c) != nullptr; }},
        {"no plates at all", [](CounterBase* c) { return c->IsSink(); }},
    };
    FullBurgerKitchen();
    // The cases filter this full list into a fresh one, so what one case removes is back for the
    // next.
    const std::vector<CounterBase*> all = counters;
    for (const Case& c : cases) {
        std::vector<CounterBase*> kept;
        for (CounterBase* counter : all) {
            if (!c.leaveOut(counter)) {
                kept.push_back(counter);
            }
        }
        EXPECT_FALSE(RecipeIntroProducibility::CanProduce("cheese_burger", &book, kept)) << c.label;
    }
    EXPECT_FALSE(RecipeIntroProducibility::CanProduce("unknown", &book, all)) << "no plan, no order";
    EXPECT_FALSE(RecipeIntroProducibility::CanProduce("cheese_burger", nullptr, all));
}

TEST_F(RecipeIntroProducibilityTest, CratesAndStationsMatchExactly) {
    Kitchen::SinkCounter* sink = Add<Kitchen::SinkCounter>();
    // The sink gets the very item asked for, which leaves its kind as the only reason for HasCrate
    // to refuse it.
    sink->ConfigureItemType("plate");
    Kitchen::FoodSpawnCounter* cheese = Crate("cheese");
    EXPECT_FALSE(RecipeIntroProducibility::HasCrate({sink}, "plate")) << "a sink is not a plate crate";
    EXPECT_TRUE(RecipeIntroProducibility::HasCrate({sink, cheese}, "cheese"));
    // The item must be equal: cheese is a prefix of cheese_slide and still does not match.
    EXPECT_FALSE(RecipeIntroProducibility::HasCrate({cheese}, "cheese_slide"));
    // A null entry in the list is passed over and does not end in a crash.
    EXPECT_FALSE(RecipeIntroProducibility::HasCrate({nullptr}, "cheese"));

    Kitchen::CuttingCounter* board = Add<Kitchen::CuttingCounter>();
    // A board that was not configured counts as a chopping board.
    EXPECT_TRUE(RecipeIntroProducibility::HasStation(KitchenActionType::Chop, counters));
    EXPECT_FALSE(RecipeIntroProducibility::HasStation(KitchenActionType::Pan, counters));
    // A board serves the one action it is set to, so the same counter now answers for Pan.
    board->ConfigureActionType(KitchenActionType::Pan);
    EXPECT_TRUE(RecipeIntroProducibility::HasStation(KitchenActionType::Pan, counters));
    EXPECT_FALSE(RecipeIntroProducibility::HasStation(KitchenActionType::Fry, counters));
    Add<Kitchen::OvenCounter>();
    EXPECT_TRUE(RecipeIntroProducibility::HasStation(KitchenActionType::Oven, counters));
    EXPECT_FALSE(RecipeIntroProducibility::HasStation(KitchenActionType::Fry, counters)) << "an oven does not fry";
    Add<Kitchen::NoiComCounter>();
    EXPECT_TRUE(RecipeIntroProducibility::HasStation(KitchenActionType::NoiCom, counters));
}

// The wrap needs dough through Pan and cheese through Chop, hence two boards with different
// settings. The kitchen has neither a sink nor a plate crate, so the final true shows that
// addPlate false drops the plate requirement.
TEST_F(RecipeIntroProducibilityTest, AnUnplatedDishNeedsNoPlates) {
    Crate("dough");
    Crate("cheese");
    Add<Kitchen::CuttingCounter>([](Kitchen::CuttingCounter& c) { c.ConfigureActionType(KitchenActionType::Pan); });
    Add<Kitchen::DeliverCounter>();
    EXPECT_FALSE(CanProduce("wrap")) << "the cheese needs a chopping board";
    Add<Kitchen::CuttingCounter>();
    EXPECT_TRUE(CanProduce("wrap"));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Tutorial
