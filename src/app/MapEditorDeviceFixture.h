#pragma once

// The whole game on a device with the map editor in reach: an Android build
// (no developer start screen), one 1500x700 screen for the camera and the UI,
// a server whose new players have passed the tutorial, and the road from the
// main menu's Create Map through the catalog into a new map in the editor.

#include <gtest/gtest.h>

#include <string>

#include "app/GameEndToEndFixture.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/maps/editor/MapEditorHud.h"

namespace Hobnook::App::Testing {

class MapEditorDeviceFixture : public GameEndToEndFixture {
protected:
    MapEditorDeviceFixture() : GameEndToEndFixture(R"({"newUsersPassTutorial": true})") {}

    void SetUp() override {
        GameEndToEndFixture::SetUp();
        Platform::Engine::Application::SetPlatform(Platform::Engine::RuntimePlatform::Android);
        Platform::Render::Camera::SetScreenSize(1500, 700);
        Platform::UI::Canvas::Screen::Set(1500.0f, 700.0f);
    }
    void TearDown() override {
        GameEndToEndFixture::TearDown();
        Config::CreateMapEntryPolicy::ResetStatics();
        Platform::UI::Canvas::Screen::Reset();
    }

    static HN::UI::Screens::MapEditorHud* Hud() {
        Platform::Engine::GameObject* object =
            Platform::Engine::GameObject::Find(HN::UI::Screens::MapEditorHud::ObjectName);
        return object != nullptr ? object->GetComponent<HN::UI::Screens::MapEditorHud>() : nullptr;
    }
    static Gameplay::MapEditor::MapEditorController* Editor() {
        Gameplay::MapEditor::MapEditorHost* host = Gameplay::MapEditor::MapEditorHost::Current();
        return host != nullptr ? host->Controller() : nullptr;
    }

    // The game booted on a signed-in save, up to the main menu, with Create Map shown from the first level.
    void BootToMainMenu() {
        ASSERT_TRUE(rig.runtime->Boot("Boot"));
        ASSERT_TRUE(RunUntil([this] { return ShowsScene("MainMenu"); })) << "at " << ActiveScene();
        Config::CreateMapEntryPolicy::SetLevelsRequiredToShow(0);
    }

    // The menu's Create Map opens the catalog; its Create My Map opens the editor on a new map.
    void CreateMapFromMenu() {
        using Platform::UI::UiDriver;
        using Platform::UI::UiLayer;
        ASSERT_TRUE(RunUntil([] { return UiDriver::IsShown("create"); }));
        ASSERT_NE(UiDriver::Click("create"), UiLayer::None);
        ASSERT_TRUE(RunUntil([] { return UiDriver::IsShown("CreateMyMap"); })) << "the catalog is up";
        ASSERT_NE(UiDriver::Click("CreateMyMap"), UiLayer::None);
    }
};

}  // namespace Hobnook::App::Testing
