/*
 * Pins down how layer names, collision switches and masks behave, including at the edges of the
 * range 0 to 31. Each test builds its own table, so no names or switches leak between them.
 */
#include "platform/physics/LayerTable.h"

#include <gtest/gtest.h>

namespace Platform::Physics {
namespace {

// A table as a project names it on top of the built-in layers.
LayerTable NamedTable() {
    LayerTable layers;
    layers.SetLayerName(8, "Props");
    layers.SetLayerName(9, "Actors");
    layers.SetLayerName(10, "Bounds");
    layers.SetLayerName(11, "Items");
    return layers;
}

TEST(LayerTable, OnlyTheBuiltInLayersHaveNamesUntilTheProjectNamesItsOwn) {
    const LayerTable fresh;
    struct Case {
        std::string name;
        int layer;
    };
    const Case builtIn[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const Case& c : builtIn) {
        EXPECT_EQ(fresh.NameToLayer(c.name), c.layer) << c.name;
    }
    // Starts after the last built-in layer; the gap at 3 is checked in the next test.
    for (int layer = 6; layer < LayerTable::LayerCount; ++layer) {
        EXPECT_EQ(fresh.LayerToName(layer), "") << layer;
    }
}

TEST(LayerTable, NamesAndNumbers) {
    LayerTable layers = NamedTable();
    struct Case {
        std::string name;
        int layer;
    };
    // The last two cases separate an unknown name from an empty one, which would otherwise match
    // an unnamed layer.
    const Case cases[] = {{"Default", 0}, {"Props", 8}, {"Actors", 9}, {"Bounds", 10},
                          {"Items", 11},  {"Nope", -1}, {"", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(layers.NameToLayer(c.name), c.layer) << c.name;
    }
    EXPECT_EQ(layers.LayerToName(11), "Items");
    EXPECT_EQ(layers.LayerToName(3), "");
    // 32 is one past the last layer and gives the same empty text as the unnamed layer 3.
    EXPECT_EQ(layers.LayerToName(32), "");
    EXPECT_TRUE(layers.SetLayerName(30, "Preview"));
    EXPECT_EQ(layers.NameToLayer("Preview"), 30);
    EXPECT_FALSE(layers.SetLayerName(-1, "Bad"));
}

TEST(LayerTable, IgnoreSwitchIsSymmetricAndReversible) {
    LayerTable layers;
    EXPECT_TRUE(layers.LayersCollide(9, 11));
    EXPECT_TRUE(layers.IgnoreLayerCollision(9, 11));
    // Asked with the pair reversed, as is the undo below, so both rows of the table are exercised.
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(11, 9));
    EXPECT_FALSE(layers.LayersCollide(9, 11));
    EXPECT_TRUE(layers.LayersCollide(9, 8)) << "other pairs untouched";
    EXPECT_TRUE(layers.IgnoreLayerCollision(11, 9, false));
    EXPECT_TRUE(layers.LayersCollide(9, 11));
    // A refused change reports false, while the query after it treats a bad number as not
    // colliding.
    EXPECT_FALSE(layers.IgnoreLayerCollision(9, 40));
    EXPECT_FALSE(layers.LayersCollide(-1, 0));
}

TEST(LayerTable, MasksFromNames) {
    const LayerTable layers = NamedTable();
    EXPECT_EQ(layers.GetMask({"Props", "Items"}), (1u << 8) | (1u << 11));
    // The unknown name adds no bit, leaving 1 << 8 = 256.
    EXPECT_EQ(layers.GetMask({"Props", "Unknown"}), 1u << 8);
    const LayerMask flight = layers.AllExcept({"Actors", "Bounds"});
    EXPECT_FALSE(LayerTable::MaskContains(flight, 9));
    EXPECT_FALSE(LayerTable::MaskContains(flight, 10));
    EXPECT_TRUE(LayerTable::MaskContains(flight, 8));
    // Layer 31 has no name here but is still included, since the mask is a plain complement.
    EXPECT_TRUE(LayerTable::MaskContains(flight, 31));
    EXPECT_FALSE(LayerTable::MaskContains(AllLayers, 32));
}

}  // namespace
}  // namespace Platform::Physics
