// A bare scene for the map editor's tests: a runtime stepped by hand, the
// input stand-in, a private resource store with the game's templates, drafts
// in a private folder, and helpers that click and drag on the ground through
// the editor camera as a player's pointer would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/maps/builder/MapBuilderTestFixture.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/match/MatchAssembly.h"
#include "platform/engine/Application.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TestFolder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Mouse.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"

namespace Hobnook::Gameplay::MapEditor::Testing {

using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Entry = Maps::MapObjectCatalog::Entry;

// Base fixture that gives each test fresh global state and steps time only when Frame is called.
// SetUp points the shared statics at this fixture's own store and folder, and TearDown must undo
// that before the members are destroyed.
class MapEditorScene : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    void SetUp() override {
        Platform::Engine::Application::Reset();
        Maps::MapFlowSession::ResetStatics();
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(folder.Path());
        Maps::MapDraftStore::ResetSeams();
        Platform::Render::Camera::SetScreenSize(1000, 1000);
        // The path names no real folder, so the templates come from the registration on the next
        // line and not from files on disk.
        store = std::make_unique<Platform::Engine::ResourceStore>(std::string("/nonexistent-map-editor-resources"));
        Match::MatchAssembly::RegisterPlacedTemplates(*store, Maps::Testing::PackagedKitchen());
        Platform::Engine::ResourceStore* resources = store.get();
        Maps::MapBuilder::UseResources(resources);
        Maps::MapObjectCatalog::Resources lookups;
        // The lookup holds a plain pointer to the store, so it may not outlive this fixture;
        // TearDown replaces it.
        lookups.templateExists = [resources](std::string_view path) {
            return resources->LoadTemplate(std::string(path)) != nullptr;
        };
        Maps::MapObjectCatalog::SetResources(lookups);
        Maps::MapObjectCatalog::ReleaseCacheReferences();
    }

    void TearDown() override {
        // The editor closes first, while the templates, session and paths it was launched with are
        // still in place. The resets below then take the store away from the builder and the
        // catalog.
        MapEditorHost::Close();
        Platform::Tween::TweenDriver::Shared().KillAll();
        Maps::MapBuilder::ResetStatics();
        Maps::MapObjectCatalog::SetResources({});
        Maps::MapObjectCatalog::ResetStatics();
        Maps::MapFlowSession::ResetStatics();
        Maps::MapDraftStore::ResetSeams();
        Platform::Engine::ApplicationPaths::Reset();
        Platform::Engine::Application::Reset();
    }

    // The clock moves before the frame runs, so each frame sees 1/60 of a second gone by.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(FrameSeconds);
            runtime.RunFrame();
        }
    }

    // A catalog entry by type, with its cursor shift and offset cleared so
    // that the cell under the pointer is the cell placed.
    static Entry CatalogEntry(const std::string& type) {
        const Entry* found = Maps::MapObjectCatalog::Load()->FindByObjectType(type);
        EXPECT_NE(found, nullptr) << type;
        // The check above does not stop the function, so a missing entry has to be replaced here.
        // Working on a copy leaves the shared catalog untouched.
        Entry entry = found != nullptr ? *found : Entry{};
        entry.offsetLocal = Vector3::Zero();
        entry.shiftGrid = Vector3::Zero();
        return entry;
    }

    MapEditorHost* LaunchNewMap() {
        MapEditorHost* host = MapEditorHost::Launch(MapEditorHost::LaunchOptions::NewMap());
        // Replaces the pointer to any earlier editor's controller, which the pointer helpers would
        // otherwise go on using.
        controller = host->Controller();
        return host;
    }

    // Needs a launched editor, since the controller is null before that. The depth in z is dropped
    // because a pointer has only x and y.
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 screen = controller->EditorCamera->WorldToScreenPoint(world);
        return Vector2(screen.x, screen.y);
    }

    void PointAt(const Vector3& world) { input.GetMouse().MoveTo(ScreenOf(world)); }

    // Presses at the first point, holds through the others (one frame each), releases.
    void Drag(const std::vector<Vector3>& points) {
        // The pointer moves before the press so that the button goes down on the first point. The
        // list must hold at least one point. Each step gets its own frame so that the editor can
        // see press, moves and release apart.
        PointAt(points.front());
        input.GetMouse().LeftButton().Press();
        Frame();
        for (std::size_t i = 1; i < points.size(); ++i) {
            PointAt(points[i]);
            Frame();
        }
        input.GetMouse().LeftButton().Release();
        Frame();
    }

    // A drag with a single point takes two frames, one for the press and one for the release.
    void ClickAt(const Vector3& world) { Drag({world}); }

    std::vector<std::string> StatusTexts() const { return *statusTexts; }

    // Listens to the current controller only, so it has to be called again after another launch.
    // Earlier texts are dropped first.
    void ListenToStatus() {
        statusTexts->clear();
        // The callback shares ownership of the list instead of pointing at the fixture, so the
        // list lasts as long as the subscription does.
        auto sink = statusTexts;
        controller->StatusMessage.Subscribe([sink](const std::string& text) { sink->push_back(text); });
    }

    Platform::Engine::LogCapture log;
    // The order of these members matters: the runtime is built from the clock and the input system
    // from the runtime, and they are destroyed in reverse.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Input::InputSystem input{runtime};
    Platform::Engine::TestFolder folder;
    std::unique_ptr<Platform::Engine::ResourceStore> store;
    // Not owned. It is null until a launch and must be set again after each launch that does not
    // go through LaunchNewMap.
    MapEditorController* controller = nullptr;
    std::shared_ptr<std::vector<std::string>> statusTexts = std::make_shared<std::vector<std::string>>();
};

}  // namespace Hobnook::Gameplay::MapEditor::Testing
