// The map editor's scene with its HUD's resources: the in-world editor's
// test world (runtime stepped by hand, input stand-in, the game's placed
// templates, drafts in a private folder) plus the UI kit reading the
// packaged resources, so the HUD's templates, style sheet and atlases are
// the shipped ones. Helpers click HUD controls through the UI driver as a
// player would; every static is put back afterwards.
#pragma once

#include <string>

#include "gameplay/maps/editor/MapEditorTestScene.h"
#include "platform/engine/ResourceStore.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Camera.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/DocumentPointer.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/TextElement.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiPointer.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens::Testing {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

class MapEditorHudScene : public Hobnook::Gameplay::MapEditor::Testing::MapEditorScene {
protected:
    void SetUp() override {
        MapEditorScene::SetUp();
        Platform::UI::Canvas::Screen::Set(1000.0f, 1000.0f);
        Platform::UI::Canvas::Screen::SetSafeArea(Platform::Engine::Rect(0.0f, 0.0f, 1000.0f, 1000.0f));
        HNUIAssets::SetStore(&uiStore);
        HNUIAssets::ReleaseCacheReferences();
        ToolkitTemplates::Reset();
        MapEditorHud::ResetStatics();
        MapEditorNavigation::ResetStatics();
        // Leaving goes nowhere here: the catalog is not part of these tests.
        MapEditorNavigation::MainMenuNavigationOverride = [this] { ++catalogReturns; };
    }

    void TearDown() override {
        if (hud.Get() != nullptr) {
            Platform::Engine::Object::DestroyImmediate(&hud->GetGameObject());
        }
        Platform::UI::Document::DocumentPointer::Reset();
        MapEditorNavigation::ResetStatics();
        MapEditorHud::ResetStatics();
        ToolkitTemplates::Reset();
        HNUIAssets::ReleaseCacheReferences();
        HNUIAssets::SetStore(nullptr);
        Platform::UI::Canvas::Screen::Reset();
        MapEditorScene::TearDown();
    }

    MapEditorHud* AttachNewMap() {
        LaunchNewMap();
        hud = MapEditorHud::Attach(*Hobnook::Gameplay::MapEditor::MapEditorHost::Current());
        Frame();
        return hud.Get();
    }

    static Platform::UI::Document::Element* Find(const std::string& name) {
        return Platform::UI::UiDriver::FindElement(name);
    }
    static bool Shown(const std::string& name) { return Platform::UI::UiDriver::IsShown(name); }
    // A player's click on a HUD control: press, a frame, release, a frame.
    Platform::UI::UiLayer Press(const std::string& name) {
        const Platform::UI::UiLayer layer = Platform::UI::UiDriver::Click(name);
        Frame();
        return layer;
    }
    static std::string TextOf(const std::string& name) {
        return Platform::UI::UiDriver::TextOf(name).value_or("<none>");
    }
    void PressEscape() {
        input.GetKeyboard().Press(Platform::Input::Key::Escape);
        Frame();
        input.GetKeyboard().Release(Platform::Input::Key::Escape);
    }
    // Places the entry at a world point through the palette and the pointer.
    void PlaceWithPalette(const std::string& objectType, int tab, const Vector3& at) {
        ASSERT_NE(Press("Tab_" + std::string(MapEditorPaletteRules::TabLabels[static_cast<std::size_t>(tab)])),
                  Platform::UI::UiLayer::None);
        ASSERT_NE(Press("Item_" + objectType), Platform::UI::UiLayer::None) << objectType;
        Frame();
        ClickAt(at);
    }

    // Straight through the editor, without the HUD: the object at a world point.
    void Place(const std::string& type, const Vector3& at) {
        auto entry = CatalogEntry(type);
        controller->SelectEntry(&entry);
        ASSERT_TRUE(controller->PlaceAt(at, 0.0f)) << type;
    }
    // What publishing the two default burger orders needs.
    void PlacePublishableKitchen() {
        const char* stations[] = {"Deliver", "plate", "Stove", "Cutting", "bread", "meat_uncook", "cheese"};
        float x = -12.0f;
        for (const char* station : stations) {
            Place(station, Vector3(x, 0.0f, 0.0f));
            x += 4.0f;
        }
        for (int i = 0; i < 4; ++i) {
            Place("spawn_flag", Vector3(-6.0f + 4.0f * static_cast<float>(i), 0.0f, 4.0f));
        }
        using Mode = Hobnook::Gameplay::Maps::UgcMapValidator::ValidateMode;
        ASSERT_TRUE(controller->Validate(Mode::Publish).ok) << controller->Validate(Mode::Publish).ToString();
    }

    Platform::Engine::ResourceStore uiStore{std::string(HOBNOOK_RESOURCE_DIR)};
    Platform::Engine::Handle<MapEditorHud> hud;
    int catalogReturns = 0;
};

}  // namespace HN::UI::Screens::Testing
