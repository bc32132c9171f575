/*
 * Checks the collision rule and the masks against a table held in memory, so that each test
 * chooses which names exist and which numbers they have. The table records rule calls and the log
 * is captured, which shows both what was done and what was warned about.
 */
#include "gameplay/kitchen/PhysicsLayers.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// Answers -1 for a name absent from its map, and records rule calls in order instead of applying
// them.
class FakeLayerTable : public IPhysicsLayerTable {
public:
    explicit FakeLayerTable(std::map<std::string, int> layers) : _layers(std::move(layers)) {}

    int NameToLayer(std::string_view layerName) const override {
        auto found = _layers.find(std::string(layerName));
        return found == _layers.end() ? -1 : found->second;
    }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore) override {
        ignored.emplace_back(layerA, layerB, ignore);
    }

    std::vector<std::tuple<int, int, bool>> ignored;

private:
    std::map<std::string, int> _layers;
};

std::uint32_t Bit(int layer) {
    return std::uint32_t{1} << layer;
}

TEST(PhysicsLayers, SetupStopsPlayersAndItemsPushingEachOther) {
    FakeLayerTable table({{"Player", 9}, {"KitchenObject", 11}, {"MapBoundary", 12}});
    Platform::Engine::LogCapture log;
    EXPECT_TRUE(PhysicsLayers::Setup(table));
    ASSERT_EQ(table.ignored.size(), 1u);
    EXPECT_EQ(table.ignored[0], std::make_tuple(9, 11, true));
    EXPECT_TRUE(log.Lines().empty());
}

// Takes away one of the two names per pass, so a setup that tested only one of them would fail
// here.
TEST(PhysicsLayers, SetupWarnsAndChangesNothingWhenALayerIsMissing) {
    for (const char* missing : {"Player", "KitchenObject"}) {
        std::map<std::string, int> layers = {{"Player", 9}, {"KitchenObject", 11}};
        layers.erase(missing);
        FakeLayerTable table(layers);
        Platform::Engine::LogCapture log;
        EXPECT_FALSE(PhysicsLayers::Setup(table)) << missing;
        EXPECT_TRUE(table.ignored.empty()) << missing;
        EXPECT_TRUE(log.Contains(
            "[PhysicsLayers] Player/KitchenObject layers not defined \u2014 objects may push the player.",
            Platform::Engine::LogLevel::Warning))
            << missing;
    }
}

TEST(PhysicsLayers, MasksLeaveOutTheNamedLayersOnly) {
    // MapBoundary is 12 here and 10 in the game's own list, which shows that the masks follow the
    // table.
    const FakeLayerTable full({{"Player", 9}, {"KitchenObject", 11}, {"MapBoundary", 12}});
    EXPECT_EQ(PhysicsLayers::FlightObstacleMask(full), ~(Bit(9) | Bit(12)));
    EXPECT_EQ(PhysicsLayers::SupportProbeMask(full), ~(Bit(9) | Bit(11) | Bit(12)));

    // A name the project does not define, or a number outside the table, removes nothing.
    const FakeLayerTable partial({{"Player", 9}, {"MapBoundary", 40}});
    // Layer 40 lies outside 0 to 31 and KitchenObject is absent, so only bit 9 is cleared.
    EXPECT_EQ(PhysicsLayers::FlightObstacleMask(partial), ~Bit(9));
    EXPECT_EQ(PhysicsLayers::SupportProbeMask(partial), ~Bit(9));

    EXPECT_EQ(PhysicsLayers::InteractionProbeMask(), Bit(8) | Bit(11));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
