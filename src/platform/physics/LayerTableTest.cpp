#include "platform/physics/LayerTable.h"

#include <gtest/gtest.h>

namespace Platform::Physics {
namespace {

TEST(LayerTable, NamesAndNumbers) {
    LayerTable layers;
    struct Case {
        std::string name;
        int layer;
    };
    const Case cases[] = {{"Default", 0},        {"Counter", 8}, {"Player", 9}, {"MapBoundary", 10},
                          {"KitchenObject", 11}, {"Nope", -1},   {"", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(layers.NameToLayer(c.name), c.layer) << c.name;
    }
    EXPECT_EQ(layers.LayerToName(11), "KitchenObject");
    EXPECT_EQ(layers.LayerToName(3), "");
    EXPECT_EQ(layers.LayerToName(32), "");
    EXPECT_TRUE(layers.SetLayerName(30, "Preview"));
    EXPECT_EQ(layers.NameToLayer("Preview"), 30);
    EXPECT_FALSE(layers.SetLayerName(-1, "Bad"));
}

TEST(LayerTable, IgnoreSwitchIsSymmetricAndReversible) {
    LayerTable layers;
    EXPECT_TRUE(layers.LayersCollide(9, 11));
    EXPECT_TRUE(layers.IgnoreLayerCollision(9, 11));
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(11, 9));
    EXPECT_FALSE(layers.LayersCollide(9, 11));
    EXPECT_TRUE(layers.LayersCollide(9, 8)) << "other pairs untouched";
    EXPECT_TRUE(layers.IgnoreLayerCollision(11, 9, false));
    EXPECT_TRUE(layers.LayersCollide(9, 11));
    EXPECT_FALSE(layers.IgnoreLayerCollision(9, 40));
    EXPECT_FALSE(layers.LayersCollide(-1, 0));
}

TEST(LayerTable, MasksFromNames) {
    LayerTable layers;
    EXPECT_EQ(layers.GetMask({"Counter", "KitchenObject"}), (1u << 8) | (1u << 11));
    EXPECT_EQ(layers.GetMask({"Counter", "Unknown"}), 1u << 8);
    const LayerMask flight = layers.AllExcept({"Player", "MapBoundary"});
    EXPECT_FALSE(LayerTable::MaskContains(flight, 9));
    EXPECT_FALSE(LayerTable::MaskContains(flight, 10));
    EXPECT_TRUE(LayerTable::MaskContains(flight, 8));
    EXPECT_TRUE(LayerTable::MaskContains(flight, 31));
    EXPECT_FALSE(LayerTable::MaskContains(AllLayers, 32));
}

}  // namespace
}  // namespace Platform::Physics
