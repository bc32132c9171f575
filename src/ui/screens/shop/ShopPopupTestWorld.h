/*
 * Prepares the resources and catalogs the store popup needs, then opens the popup through the UI
 * manager as the running game would. Setup layers the packaged store template, style sheet and
 * JSON catalogs over the base world, with tiny generated images in place of the real art. Both
 * catalogs are process-wide, so teardown has to clear them before the next test.
 */
#pragma once

// The store popup on its shipped template over the shop test world, with the
// packaged character and accessory catalogs.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/engine/Files.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopTestWorld.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens::Testing {

inline std::string PackagedText(const std::string& name) {
    const std::optional<std::string> text =
        Platform::Engine::Files::ReadAllText(std::string(HOBNOOK_RESOURCE_DIR) + "/" + name);
    // A non-fatal check, because a fatal one cannot be used in a function that returns a value; a
    // missing file yields empty text and a failure naming it.
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

class ShopPopupTestWorld : public ShopTestWorld {
protected:
    void SetUp() override {
        ShopTestWorld::SetUp();
        WriteShippedPanelSettings();
        for (const char* name : {"UI/Store/StoreScreen.txt", "UI/Store/StoreScreen.style.txt"}) {
            WriteText(name, PackagedText(name));
        }
        for (const char* icon : {"Textures/LayerLab/ResourceBar_Icon_Gem", "Textures/LayerLab/ResourceBar_Icon_Gold",
                                 "Store/Thumbnails/cat.tripo-2-bakery-framed", "Store/CategoryIcons/hats"}) {
            WritePng(icon, 8, 8);
        }
        Hobnook::Config::CharacterCatalog::SetInstance(
            Hobnook::Config::CharacterCatalog::FromJson(PackagedText("CharacterCatalog.json")));
        // Fatal, so a catalog that did not load skips the test body, while TearDown still runs.
        ASSERT_NE(Hobnook::Config::CharacterCatalog::Instance(), nullptr);
        ASSERT_TRUE(
            Hobnook::Config::GeneratedAccessoryCatalog::LoadFromText(PackagedText("GeneratedAccessoryCatalog.json")));
    }

    void TearDown() override {
        // The popup goes first, while the catalogs it was built over are still installed.
        DestroyManager();
        Hobnook::Config::GeneratedAccessoryCatalog::Reset();
        Hobnook::Config::CharacterCatalog::SetInstance(nullptr);
        ShopTestWorld::TearDown();
    }

    // Built, pushed and laid out.
    ShopPopup* OpenShop() {
        UIManager& manager = UIManager::Instance();
        auto* shop = ShopPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
                         ->GetComponent<ShopPopup>();
        manager.PushPopup(shop);
        Settle();
        return shop;
    }
};

}  // namespace HN::UI::Screens::Testing
