// A gym for the custom-map play tests: a host (and its clients) in one
// process with the game's kitchen built on the host, the map builder's
// templates in a private store, the map statics put back afterwards, and
// recording handlers behind the return bridge.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"
#include "gameplay/maps/testplay/MapTestPlayBootstrap.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/NetTestHarness.h"

namespace Hobnook::Gameplay::MapEditor::Testing {

using Maps::MapDocument;
using Maps::MapFlowSession;
using Platform::Engine::Vector3;

// Fields not set here keep the defaults of MapObjectEntry.
inline MapDocument::MapObjectEntry Entry(const std::string& type, std::int32_t layer, const Vector3& at) {
    MapDocument::MapObjectEntry entry;
    entry.objectType = type;
    entry.type = layer;
    entry.worldPosition = at;
    return entry;
}

// Crates, a stove, a table and a window in a row, two flags in front.
inline MapDocument BurgerMap() {
    MapDocument doc;
    doc.objects = {Entry("bread", 1, Vector3(-2.5f, 0, 0)),    Entry("meat counter", 1, Vector3(-1.5f, 0, 0)),
                   Entry("plate", 1, Vector3(-0.5f, 0, 0)),    Entry("Stove", 1, Vector3(0.5f, 0, 0)),
                   Entry("Base", 1, Vector3(1.5f, 0, 0)),      Entry("Deliver", 1, Vector3(2.5f, 0, 0)),
                   Entry("spawn_flag", 1, Vector3(-1, 0, -2)), Entry("spawn_flag", 1, Vector3(1, 0, -2))};
    // The applier tests expect a map with neither objects nor rules to fail, so a playable map
    // fills both lists.
    doc.deliverRules = {{"meat_burger_complete", 1.0f}};
    return doc;
}

class MapTestPlayTestWorld : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 30.0f;

    // The callback sets up the templates of each network manager and may run while the harness is
    // being constructed. It uses registries and data, which is why both are declared before
    // harness.
    explicit MapTestPlayTestWorld(int clients = 0)
        : harness(clients, [this](Platform::Netcode::NetworkManager& network) {
              // The template options take a raw pointer, so the fixture keeps every control alive
              // in this list.
              registries.push_back(std::make_unique<Player::LocalCharacterControl>());
              Match::PlayerTemplateOptions options;
              options.localControl = registries.back().get();
              options.withAppearance = false;
              Match::MatchAssembly::RegisterNetworkTemplates(network, *data, options);
          }) {}

    void SetUp() override {
        MapFlowSession::ResetStatics();
        MapTestPlayBootstrap::ResetStatics();
        MapEditorReturnBridge::ResetStatics();
        // The spawn gate asks for this flag: without it, it would skip late spawning and destroy
        // its host immediately instead of through Destroy.
        Platform::Engine::Application::SetIsPlaying(true);
        // The builder is given the address of a member, so TearDown has to reset it before the
        // fixture goes.
        Maps::MapBuilder::UseResources(&store);
        Match::MatchAssembly::RegisterPlacedTemplates(store, data);
        Maps::MapObjectCatalog::Resources lookups;
        // Existence is answered from the private store, so the catalog and the builder agree on
        // which templates there are.
        lookups.templateExists = [this](std::string_view path) {
            return store.LoadTemplate(std::string(path)) != nullptr;
        };
        Maps::MapObjectCatalog::SetResources(lookups);
        Maps::MapObjectCatalog::ReleaseCacheReferences();
        // Both handlers only note their name in place of opening a screen, so a test can check
        // which way out was taken and how often.
        MapEditorReturnBridge::OpenEditorHandler = [this] { opened.push_back("editor"); };
        MapEditorReturnBridge::OpenMainMenuHandler = [this] { opened.push_back("main menu"); };
        // Steps the network only after the statics, templates and handlers are in place.
        harness.Step(4);
    }
    // These statics hold handlers, lookups and a store address that point into this fixture. They
    // outlive it, so they are cleared here and not left for the next test's SetUp.
    void TearDown() override {
        MapEditorReturnBridge::ResetStatics();
        MapTestPlayBootstrap::ResetStatics();
        Maps::MapBuilder::ResetStatics();
        Maps::MapObjectCatalog::SetResources({});
        Maps::MapObjectCatalog::ResetStatics();
        MapFlowSession::ResetStatics();
        Platform::Engine::Application::Reset();
    }

    // The gym's kitchen on the host: its counters under "Counters", its order
    // service and round controller, the host's spawn service.
    Match::LevelKitchen BuildGym() {
        Kitchen::LevelDefinition level;
        level.levelId = "kitchen_gym";
        auto config = std::make_shared<Kitchen::LevelConfig>();
        // The pool has a recipe that BurgerMap does not deliver, so the gym's orders differ from
        // those of the map.
        config->orderPool = {{"salad", 1.0f}, {"meat_burger_complete", 1.0f}};
        config->roundSeconds = 60.0f;
        config->baseTargetScore = 20;
        level.levelConfig = config;
        Kitchen::LevelDefinition::CounterPlacement table;
        table.name = "Counter";
        table.stationKind = Kitchen::LevelDefinition::StationKind::Base;
        level.counters = {table};
        // Well away from the flags of BurgerMap, so a cook's position tells whether it was placed
        // by the gym or by the map.
        level.playerSpawns = {Vector3(5, 0, 5), Vector3(6, 0, 5)};
        Match::LevelKitchenOptions options;
        options.withVisuals = false;
        // A constant roll takes chance out of the kitchen and keeps runs repeatable.
        options.roll = [] { return 0.0f; };
        Match::LevelKitchen kitchen = Match::MatchAssembly::BuildLevelKitchen(harness.Host(), *data, level, options);
        // The root is named by the builder's own constant, so the gym follows if that name
        // changes.
        Platform::Engine::GameObject* counters =
            Platform::Engine::GameObject::Create(Maps::MapBuilder::DefaultCountersRootName);
        for (Kitchen::CounterBase* counter : kitchen.counters) {
            counter->GetTransform().SetParent(&counters->GetTransform(), true);
        }
        return kitchen;
    }

    // A custom-map run of the document as a catalog play (no editor to return to).
    static void PrepareCatalogRun(const MapDocument& doc, const std::string& mapId = "map-1") {
        // The run is prepared first and the JSON is then attached to the session it set up.
        MapFlowSession::PrepareCustomMapRun(mapId, "", "Burgers", "someone");
        MapFlowSession::SetCustomMapSourceJson(doc.ToJson(false, false));
    }
    // A test play of the document from an editor session.
    static void PrepareTestPlay(const MapDocument& doc) {
        MapFlowSession::BeginEditorCreateNew();
        MapFlowSession::PrepareTestPlayFromEditor(doc.ToJson(false, false), "draft-1", "", "Burgers");
    }

    // Rounds to whole frames: 0.2 s gives 6, and anything under half a frame gives none. In each
    // frame the clock moves first, then the components update, then the network is stepped, so
    // messages from an update go out in the same round.
    void Frames(float seconds) {
        const int count = static_cast<int>(seconds / FrameSeconds + 0.5f);
        for (int i = 0; i < count; ++i) {
            harness.FrameClock().Advance(FrameSeconds);
            harness.Runtime().RunFrame();
            harness.Step();
        }
    }

    // Counts matching lines, not matches: a line that contains the text twice adds one.
    int LogCount(std::string_view text) const {
        int count = 0;
        for (const Platform::Engine::LogLine& line : log.Lines()) {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Declared first, so the capture is already there while the harness is being built.
    Platform::Engine::LogCapture log;
    // The function-local static loads the packaged data once per process, and all fixtures share
    // the same object. Tests must therefore not change it.
    std::shared_ptr<Match::KitchenData> data = [] {
        static std::shared_ptr<Match::KitchenData> loaded = Match::KitchenData::LoadPackaged().data;
        return loaded;
    }();
    // The directory is meant not to exist, so the store offers what SetUp registers and nothing
    // from disk.
    Platform::Engine::ResourceStore store{std::string("/nonexistent-testplay-resources")};
    // Destroyed after the harness, as it is declared before it, so the controls outlive the
    // network objects that may point at them.
    std::vector<std::unique_ptr<Player::LocalCharacterControl>> registries;
    Platform::Netcode::NetTestHarness harness;
    std::vector<std::string> opened;
};

}  // namespace Hobnook::Gameplay::MapEditor::Testing
