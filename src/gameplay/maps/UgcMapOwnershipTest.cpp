#include "gameplay/maps/UgcMapOwnership.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

TEST(UgcMapOwnership, PriceClampsAndCreatorIgnoresCase) {
    const UgcMapOwnership::MapPrice negative(-5, 0);
    EXPECT_EQ(negative.PriceGems, 0);
    EXPECT_TRUE(negative.IsFree());
    EXPECT_TRUE(UgcMapOwnership::MapPrice(0, 3).IsPaid());
    EXPECT_FALSE(UgcMapOwnership::MapPrice(0, 3).IsFree());
    EXPECT_TRUE(UgcMapOwnership::MapPrice(2, 0).IsPaid());

    EXPECT_TRUE(UgcMapOwnership::IsCreator("Uid-7", " uid-7"));
    EXPECT_FALSE(UgcMapOwnership::IsCreator("", ""));
    EXPECT_FALSE(UgcMapOwnership::IsCreator("uid-7", ""));
    EXPECT_FALSE(UgcMapOwnership::IsCreator("uid-7", "uid-8"));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
