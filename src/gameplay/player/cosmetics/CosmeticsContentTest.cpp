/*
 * Runs the packaged accessory and skin catalogs through template registration, model creation and
 * socket fitting, to catch content that lacks a matching template or table row. The fixture clears
 * the shared catalog and registry state around each test, and each test registers the templates it
 * needs, so neither depends on the other having run.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterSkinResources.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/cosmetics/CharacterAccessorySockets.h"
#include "gameplay/player/cosmetics/CosmeticsTestScene.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryTemplates.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "gameplay/player/cosmetics/PlaceholderSkinModels.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Config::CharacterCatalog;
using Config::GeneratedAccessoryCatalog;
using Platform::Engine::GameObject;

// The packaged catalogs with the placeholder content: every accessory has a
// template and every skin a model with sockets that wears each hat.
class CosmeticsContentTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the scene already exists when the shared state
    // is cleared.
    CosmeticsContentTest() {
        GeneratedAccessoryCatalog::Reset();
        CharacterCatalog::SetInstance(nullptr);
        Config::CharacterSkinResources::ClearRegistry();
    }
    // The scene member is destroyed after this body, so the registry and catalog are cleared while
    // it is still alive.
    ~CosmeticsContentTest() override {
        Config::CharacterSkinResources::ClearRegistry();
        CharacterCatalog::SetInstance(nullptr);
    }

    CosmeticsTest::Scene scene;
};

TEST_F(CosmeticsContentTest, EveryCatalogAccessoryGetsATemplate) {
    auto& store = Platform::Engine::ResourceStore::Shared();
    // Without this an empty catalog would pass, as the loop below would check nothing.
    ASSERT_FALSE(GeneratedAccessoryCatalog::Items().empty());
    GeneratedAccessoryTemplates::RegisterForCatalog(store);
    for (const GeneratedAccessoryCatalog::Item& item : GeneratedAccessoryCatalog::Items()) {
        EXPECT_NE(store.LoadTemplate(std::string(GeneratedCosmeticEquipment::TemplateFolder) + item.category + "/" +
                                     item.Variant()),
                  nullptr)
            << item.id;
    }
    // A repeat call has to report no new registrations.
    EXPECT_EQ(GeneratedAccessoryTemplates::RegisterForCatalog(store), 0) << "registered once";
}

TEST_F(CosmeticsContentTest, EveryCatalogSkinGetsAModelThatWearsEveryHat) {
    auto& store = Platform::Engine::ResourceStore::Shared();
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    ASSERT_NE(catalog, nullptr);
    GeneratedAccessoryTemplates::RegisterForCatalog(store);
    EXPECT_GT(PlaceholderSkinModels::RegisterForCatalog(*catalog, store), 0);
    EXPECT_EQ(PlaceholderSkinModels::RegisterForCatalog(*catalog, store), 0) << "registered skins are left alone";
    int skins = 0;
    for (const CharacterCatalog::CharacterDef& character : catalog->Characters()) {
        for (const CharacterCatalog::SkinDef& skin : character.skins) {
            const std::string id = character.characterId + "." + skin.EffectiveId();
            const Config::CharacterModelTemplate model = catalog->GetModelById(id);
            ASSERT_NE(model.objectTemplate, nullptr) << id;
            GameObject* instance = GameObject::Instantiate(*model.objectTemplate);
            // A fresh instance for each skin matters: Ensure fits a model object once and ignores
            // later skin ids.
            GeneratedCosmeticEquipment* equipment = CharacterAccessorySockets::Ensure(instance, id);
            ASSERT_NE(equipment, nullptr) << id << " has a row in the skin tables and a head bone";
            // The items go on the same equipment one after another, so replacing a worn item is
            // exercised as well as the first equip.
            for (const GeneratedAccessoryCatalog::Item& item : GeneratedAccessoryCatalog::Items()) {
                // An item outside the hats category is equipped as glasses.
                const bool hat = item.category == GeneratedAccessoryCatalog::HatsCategory;
                EXPECT_TRUE(hat ? equipment->EquipHat(item.Variant()) : equipment->EquipGlasses(item.Variant()))
                    << id << " wearing " << item.id;
            }
            Platform::Engine::Object::DestroyImmediate(instance);
            ++skins;
        }
    }
    // Guards against a catalog that lost skins, which would only make the loops above shorter.
    EXPECT_GE(skins, 48);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
