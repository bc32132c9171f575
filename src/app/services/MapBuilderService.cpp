/*
 * Prepares the static state behind user maps: placed templates go into the shared resource store,
 * and the object catalog is given lookups that read from that same store. It needs the kitchen
 * data already in the context, so the service that loads it has to start earlier. The catalog's
 * cache release is registered under one name, which the port check and Stop use as well.
 */
#include "app/services/MapBuilderService.h"

#include <optional>
#include <string_view>

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "app/services/StartupHooks.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/StartupPhases.h"
#include "ui/toolkit/HNUIMemory.h"

namespace Hobnook::App {

namespace {

// A template every placed set has; its presence says the set is registered.
constexpr const char* ProbeTemplate = "Counters/Base";

// The lookups capture nothing and fetch the shared store on each call, so they can be kept for any
// length of time.
Gameplay::Maps::MapObjectCatalog::Resources StoreLookups() {
    Gameplay::Maps::MapObjectCatalog::Resources lookups;
    lookups.loadText = [](std::string_view path) {
        return Platform::Engine::ResourceStore::Shared().LoadText(std::string(path));
    };
    lookups.templateExists = [](std::string_view path) {
        return Platform::Engine::ResourceStore::Shared().LoadTemplate(std::string(path)) != nullptr;
    };
    return lookups;
}

}  // namespace

std::string MapBuilderService::Start(GameContext& context) {
    // Placed templates are registered from the kitchen data, so the start is refused before
    // anything is bound.
    if (context.kitchen == nullptr) {
        return "the kitchen's data is not loaded";
    }
    StartupHooks::RegisterOnce(Platform::Engine::StartupPhase::SubsystemRegistration,
                               "MapBuilder.ResetStatics", [] { Gameplay::Maps::MapBuilder::ResetStatics(); });
    Gameplay::Match::MatchAssembly::RegisterPlacedTemplates(Platform::Engine::ResourceStore::Shared(),
                                                            context.kitchen);
    Gameplay::Maps::MapObjectCatalog::SetResources(StoreLookups());
    // Runs once by hand after the lookups change, so references cached earlier are not carried
    // over.
    Gameplay::Maps::MapObjectCatalog::ReleaseCacheReferences();
    HN::UI::HNUIMemory::RegisterCacheRelease(CatalogReleaseName,
                                             &Gameplay::Maps::MapObjectCatalog::ReleaseCacheReferences);
    return {};
}

void MapBuilderService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("map builder templates", [] {
        return Platform::Engine::ResourceStore::Shared().LoadTemplate(ProbeTemplate) != nullptr;
    });
    ports.Require("map object catalog release",
                  [] { return HN::UI::HNUIMemory::HasCacheRelease(CatalogReleaseName); });
}

void MapBuilderService::Stop(GameContext&) {
    // The release callback goes first, before the catalog loses its lookups and its statics are
    // reset.
    HN::UI::HNUIMemory::UnregisterCacheRelease(CatalogReleaseName);
    Gameplay::Maps::MapObjectCatalog::SetResources({});
    Gameplay::Maps::MapObjectCatalog::ResetStatics();
    Gameplay::Maps::MapBuilder::ResetStatics();
}

}  // namespace Hobnook::App
