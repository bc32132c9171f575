/*
 * Checks that the art the order tickets ask for by name can be found in the packaged resources.
 * The first test reads the shipped recipe book and looks up a sprite for each dish and ingredient,
 * then tries the fixed ticket sprites, an atlas cell and names that must be refused. The second
 * pins which sprite each tested kitchen action maps to.
 */
#include "gameplay/presentation/hud/HudArt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/presentation/hud/OrderTicketView.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::HUD {
namespace {

TEST(HudArt, PackagedArtCoversTheRecipeBookAndTheActionAtlas) {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/RecipeBook.json");
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = Kitchen::RecipeBook::FromJson(text.str());
    // This must be an ASSERT, because the loop below dereferences the parsed book and the test has
    // to stop here when there is none.
    ASSERT_TRUE(parsed.value.has_value());
    ResourceHudArt art;
    for (const Kitchen::RecipeEntry& recipe : parsed.value->Recipes()) {
        EXPECT_TRUE(art.LoadSprite(OrderTicketView::BakedIconsFolder + recipe.output)) << recipe.output;
        for (const std::string& token : recipe.ingredients) {
            EXPECT_TRUE(art.LoadSprite(OrderTicketView::BakedIconsFolder + token)) << token;
        }
    }
    EXPECT_TRUE(art.LoadSprite(std::string(OrderTicketView::BakedIconsFolder) + "plate"));
    EXPECT_TRUE(art.LoadSprite(OrderTicketView::FrameSprite));
    EXPECT_TRUE(art.LoadSprite(OrderTicketView::CircleSprite));
    EXPECT_TRUE(art.LoadSprite(OrderTicketView::BarSprite));
    EXPECT_TRUE(art.LoadSprite(OrderTicketView::InputSprite));
    // The cell is written after the '#' as x, y, width and height, so {0, 256, 256, 256} ends in
    // "#0,256,256,256".
    EXPECT_EQ(art.SliceSprite(OrderTicketView::ActionAtlas, {0.0f, 256.0f, 256.0f, 256.0f}),
              std::string("UI/Textures/IconSpriteSheet/action2#0,256,256,256"));
    // The atlas is 512 x 512: a cell past it is refused.
    EXPECT_FALSE(art.SliceSprite(OrderTicketView::ActionAtlas, {256.0f, 512.0f, 256.0f, 256.0f}));
    EXPECT_FALSE(art.LoadSprite("UI/Textures/BakedIcons/no_such_dish"));
    EXPECT_FALSE(art.LoadSprite("../secrets"));
    EXPECT_FALSE(art.LoadSprite(""));
}

TEST(HudArt, ActionSpritesFollowTheAtlasCells) {
    OrderTicketView::ResetStatics();
    using Kitchen::KitchenActionType;
    EXPECT_EQ(OrderTicketView::ActionSprite(KitchenActionType::Chop),
              std::string("UI/Textures/IconSpriteSheet/action2#0,256,256,256"));
    EXPECT_EQ(OrderTicketView::ActionSprite(KitchenActionType::Pan),
              OrderTicketView::ActionSprite(KitchenActionType::Fry));
    EXPECT_EQ(OrderTicketView::ActionSprite(KitchenActionType::Oven),
              std::string("UI/Textures/IconSpriteSheet/action2#256,0,256,256"));
    // This action has no atlas cell of its own and shows the plain input sprite instead.
    EXPECT_EQ(OrderTicketView::ActionSprite(KitchenActionType::NoiCom),
              std::string(OrderTicketView::InputSprite));
    EXPECT_FALSE(OrderTicketView::ActionSprite(KitchenActionType::None));
}

}  // namespace
}  // namespace Hobnook::Gameplay::HUD
