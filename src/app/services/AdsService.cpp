/*
 * Sets up the ads manager for one run of the game and gives the results screens their way to it.
 * Start clears the manager's statics, installs the mediation SDK, asks for the manager and then
 * installs the results port. Stop goes the other way, so the screens lose the port before the
 * manager is destroyed.
 */
#include "app/services/AdsService.h"

#include <memory>
#include <utility>

#include "ads/manager/AdsManager.h"
#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "app/services/LiveResultsAdsPort.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "platform/engine/GameObject.h"

namespace Hobnook::App {

namespace {

// The results screens reach the ads through this port for the run.
LiveResultsAdsPort& ResultsPort() {
    // One object with a fixed address: the port check and Stop recognise the port by comparing
    // against it.
    static LiveResultsAdsPort port;
    return port;
}

}  // namespace

std::string AdsService::Start(GameContext& context) {
    Ads::AdsManager::ResetStatics();
    std::shared_ptr<Platform::Ads::IAdMediationSdk> sdk = context.settings.adSdk;
    if (!sdk) {
        sdk = std::make_shared<Platform::Ads::FakeAdMediationSdk>();
    }
    if (!context.LeaveUnbound("AdsManager SDK")) {
        Ads::AdsManager::InstallSdk(std::move(sdk));
    }
    if (!context.LeaveUnbound("AdsManager.Instance") && Ads::AdsManager::Instance() == nullptr) {
        Ads::AdsManager::ResetStatics();
        // A non-empty string reports a failed start. The results port has not been installed at
        // this point.
        return "the ads manager needs a running engine";
    }
    if (!context.LeaveUnbound("ResultsAdsPort")) {
        HN::UI::Screens::ResultsAdsPort::Install(&ResultsPort());
    }
    return {};
}

void AdsService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("AdsManager SDK", [] { return Ads::AdsManager::HasSdk(); });
    ports.Require("AdsManager.Instance", [] { return Ads::AdsManager::Existing() != nullptr; });
    ports.Require("ResultsAdsPort",
                  [] { return &HN::UI::Screens::ResultsAdsPort::Current() == &ResultsPort(); });
}

void AdsService::Stop(GameContext&) {
    // A different port installed in the meantime is left in place.
    if (&HN::UI::Screens::ResultsAdsPort::Current() == &ResultsPort()) {
        HN::UI::Screens::ResultsAdsPort::Install(nullptr);
    }
    if (Ads::AdsManager* manager = Ads::AdsManager::Existing()) {
        Platform::Engine::Object::DestroyImmediate(&manager->GetGameObject());
    }
    Ads::AdsManager::ResetStatics();
}

}  // namespace Hobnook::App
