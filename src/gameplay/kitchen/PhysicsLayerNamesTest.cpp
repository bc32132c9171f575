#include "gameplay/kitchen/PhysicsLayerNames.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/PhysicsLayers.h"
#include "platform/physics/LayerTable.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// The numbers are part of the game's data: the interaction probe's mask, the
// match assembly's player layer and saved maps all use them.
TEST(PhysicsLayerNames, TheGameNamesItsFourLayersOnTopOfTheBuiltIns) {
    Platform::Physics::LayerTable table;
    EXPECT_EQ(table.NameToLayer(PhysicsLayers::PlayerLayerName), -1)
        << "the physics layer knows no game layer";
    PhysicsLayerNames::Register(table);

    struct Case {
        std::string_view name;
        int layer;
    };
    const Case cases[] = {
        {"Counter", PhysicsLayers::CounterLayer},
        {PhysicsLayers::PlayerLayerName, 9},
        {PhysicsLayers::MapBoundaryLayerName, 10},
        {PhysicsLayers::KitchenObjectLayerName, PhysicsLayers::KitchenObjectLayer},
        {"Default", 0},
        {"Ignore Raycast", 2},
        {"UI", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.NameToLayer(c.name), c.layer) << c.name;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
