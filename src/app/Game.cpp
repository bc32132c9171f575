/*
 * Makes the game's services from one ordered table, starts them in that order and stops them in
 * reverse. They share one GameContext, which is passed to each call and also backs the accessors
 * for peers, kitchen, physics and dispatcher. The names in _startedServices record how far the
 * start has come, so Stop can unwind a full run and a start that failed half-way alike. Ports are
 * checked only after every service has started.
 */
#include "app/Game.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/services/AdsConsentService.h"
#include "app/services/AdsService.h"
#include "app/services/AppFlowService.h"
#include "app/services/BackendService.h"
#include "app/services/CosmeticsService.h"
#include "app/services/GameContext.h"
#include "app/services/GameService.h"
#include "app/services/LevelCatalogService.h"
#include "app/services/LocalizationService.h"
#include "app/services/CustomMapPlayService.h"
#include "app/services/MapBuilderService.h"
#include "app/services/MatchPresentationService.h"
#include "app/services/MatchSessionService.h"
#include "app/services/NetworkService.h"
#include "app/services/OnlineServicesService.h"
#include "app/services/PhysicsService.h"
#include "app/services/PreferencesService.h"
#include "app/services/ProfileService.h"
#include "app/services/ReplayService.h"
#include "app/services/SaveService.h"
#include "app/services/ScreensService.h"
#include "app/services/StartupResetsService.h"
#include "app/services/TelemetryService.h"
#include "app/services/UiService.h"
#include "app/services/VoiceService.h"
#include "platform/engine/Log.h"

namespace Hobnook::App {

namespace {

using Platform::Engine::Log;

// Pairs the name used in logs and errors with a function that makes the service, so the table
// itself constructs none.
struct ServiceEntry {
    const char* name;
    std::unique_ptr<GameService> (*make)();
};

// Gives every service type a function of the same signature, whose address the table can hold.
template <typename Service>
std::unique_ptr<GameService> Make() {
    return std::make_unique<Service>();
}

// The services in the order they start; each reaches only what the ones
// above it made. A new service is its file under services/ and one line here.
const std::vector<ServiceEntry>& ServiceTable() {
    static const std::vector<ServiceEntry> table = {
        {"preferences", &Make<PreferencesService>},
        {"save", &Make<SaveService>},
        {"localization", &Make<LocalizationService>},
        {"level catalog", &Make<LevelCatalogService>},
        {"map builder", &Make<MapBuilderService>},
        {"startup resets", &Make<StartupResetsService>},
        {"telemetry", &Make<TelemetryService>},
        {"backend", &Make<BackendService>},
        {"profile", &Make<ProfileService>},
        {"online services", &Make<OnlineServicesService>},
        {"voice", &Make<VoiceService>},
        {"physics", &Make<PhysicsService>},
        {"network", &Make<NetworkService>},
        {"match session", &Make<MatchSessionService>},
        {"ui", &Make<UiService>},
        {"match presentation", &Make<MatchPresentationService>},
        {"replay", &Make<ReplayService>},
        {"custom map play", &Make<CustomMapPlayService>},
        {"cosmetics", &Make<CosmeticsService>},
        {"ads consent", &Make<AdsConsentService>},
        {"ads", &Make<AdsService>},
        {"screens", &Make<ScreensService>},
        {"app flow", &Make<AppFlowService>},
    };
    return table;
}

std::string Logged(const std::string& text) {
    return std::string(GameContext::LogTag) + text;
}

}  // namespace

// Built from the table, so one index means the same service here, in the table and in _services.
const std::vector<std::string>& Game::ServiceOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> names;
        for (const ServiceEntry& entry : ServiceTable()) {
            names.push_back(entry.name);
        }
        return names;
    }();
    return order;
}

// Makes every service but starts none; that is left to Start.
Game::Game(Platform::Engine::Runtime& runtime, GameSettings settings)
    : _context(std::make_unique<GameContext>(runtime, std::move(settings))) {
    for (const ServiceEntry& entry : ServiceTable()) {
        _services.push_back(entry.make());
    }
}

// Covers a game destroyed while running; after an earlier Stop this call returns at once.
Game::~Game() {
    Stop();
}

// A service reports failure by returning a text or by throwing, and both end up in _error with its
// name. An empty text means it started.
bool Game::StartService(std::size_t index) {
    const std::string& name = ServiceOrder()[index];
    std::string error;
    try {
        error = _services[index]->Start(*_context);
    } catch (const std::exception& thrown) {
        error = thrown.what();
        // An exception without a message must still count as a failure, because empty text stands
        // for success.
        if (error.empty()) {
            error = "unknown error";
        }
    }
    if (!error.empty()) {
        _error = "cannot start " + name + ": " + error;
        return false;
    }
    // Recorded only on success, so a service whose own start failed is not stopped later.
    _startedServices.push_back(name);
    Log::Info(Logged("started " + name));
    return true;
}

bool Game::Start() {
    if (_started) {
        return true;
    }
    _error.clear();
    _startedServices.clear();
    for (std::size_t index = 0; index < _services.size(); ++index) {
        if (!StartService(index)) {
            Log::Error(Logged(_error));
            // Stop does nothing unless _started is set, so it is raised here to have the earlier
            // services stopped. If the fourth fails, the third, second and first are stopped, and
            // _error keeps the reason.
            _started = true;
            Stop();
            return false;
        }
    }

    // Unfilled optional slots are only logged; the verdict's Ok decides whether the start stands.
    _ports = CheckPorts();
    for (const std::string& slot : _ports.unfilledOptional) {
        Log::Info(Logged("optional slot not filled yet: " + slot));
    }
    _started = true;
    if (!_ports.Ok()) {
        _error = _ports.FailureText();
        Log::Error(Logged("cannot start: " + _error));
        Stop();
        return false;
    }
    Log::Info(Logged("started, " + std::to_string(_startedServices.size()) + " services"));
    return true;
}

void Game::Stop() {
    if (!_started) {
        return;
    }
    // The services started in table order, so the last started is the last in the table so far.
    while (!_startedServices.empty()) {
        const std::string name = std::move(_startedServices.back());
        // Popping first makes the new size the index of this service: with three started, the size
        // drops to 2 and _services[2] is stopped. It also means that one that throws is not tried
        // again, and the loop goes on to the earlier ones.
        _startedServices.pop_back();
        try {
            _services[_startedServices.size()]->Stop(*_context);
        } catch (const std::exception& thrown) {
            Log::Error(Logged("stopping " + name + " failed: " + thrown.what()));
        }
        Log::Info(Logged("stopped " + name));
    }
    _started = false;
}

PortVerdict Game::CheckPorts() {
    PortChecklist ports;
    DeclarePorts(ports);
    return ports.Check();
}

void Game::DeclarePorts(PortChecklist& ports) const {
    for (const std::unique_ptr<GameService>& service : _services) {
        service->DeclarePorts(ports, *_context);
    }
}

GamePeer& Game::MainPeer() {
    return _context->MainPeer();
}

GamePeer& Game::AddPeer(const std::string& name) {
    return _context->AddPeer(name);
}

std::vector<GamePeer*> Game::Peers() const {
    return _context->Peers();
}

// The context's kitchen pointer must be set before this is called, since it is dereferenced
// directly; the same holds for physics and the dispatcher below.
Gameplay::Match::KitchenData& Game::Kitchen() {
    return *_context->kitchen;
}

Platform::Physics::PhysicsWorld& Game::Physics() {
    return *_context->physics;
}

Platform::Async::Dispatcher& Game::MainDispatcher() {
    return *_context->dispatcher;
}

}  // namespace Hobnook::App
