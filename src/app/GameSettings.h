#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace Platform::Async {
class Dispatcher;
}
namespace Platform::Ads {
class IAdMediationSdk;
class IConsentService;
}
namespace Platform::Analytics {
class IAnalyticsSdk;
}
namespace Platform::Device {
class IAudioDevices;
}
namespace Platform::Engine {
class IPreferenceStore;
}
namespace Platform::Http {
class IHttpClient;
}
namespace Hobnook::Save {
class ISaveFileSystem;
}

namespace Hobnook::App {

// What a Game is started with. Left empty, every service uses what a
// running game uses: the disk, the network, the logging analytics service.
struct GameSettings {
    LaunchOptions options;
    // The whole command line as given (the session layer reads its own switches from it).
    std::vector<std::string> arguments;
    // Where preferences and the save live; empty: the engine's persistent data path.
    std::string persistentDataPath;
    // Null: a file store ("preferences.json") under the persistent data path.
    std::shared_ptr<Platform::Engine::IPreferenceStore> preferences;
    // Null: the disk.
    std::shared_ptr<Save::ISaveFileSystem> saveFiles;
    // Null: a curl client the game owns.
    Platform::Http::IHttpClient* http = nullptr;
    // Null: the service that writes each event to the log.
    Platform::Analytics::IAnalyticsSdk* analytics = nullptr;
    // Null: a main-thread queue the game owns, pumped at the start of every frame.
    Platform::Async::Dispatcher* dispatcher = nullptr;
    // Null: the headless device layer (no headphones, the microphone granted).
    Platform::Device::IAudioDevices* audioDevices = nullptr;
    // Null: the platform's fake consent service, as every headless run uses.
    std::shared_ptr<Platform::Ads::IConsentService> consentService;
    // Null: the platform's fake ad-mediation SDK (no vendor SDK exists for a headless run).
    std::shared_ptr<Platform::Ads::IAdMediationSdk> adSdk;
    // Required ports to leave at their do-nothing default, by name. Only
    // tests ask for this: a running game binds every port.
    std::set<std::string> unboundPortsForTesting;
};

}  // namespace Hobnook::App
