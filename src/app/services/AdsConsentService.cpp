/*
 * Puts a consent service behind the static ads consent gate for one run of the game. Start
 * installs the service first and then asks for the gate's instance, the declared ports check that
 * both are there, and Stop takes the gate down again. Either port can be left unbound by name
 * through the context.
 */
#include "app/services/AdsConsentService.h"

#include <memory>
#include <utility>

#include "ads/consent/AdsConsentGate.h"
#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/engine/GameObject.h"

namespace Hobnook::App {

std::string AdsConsentService::Start(GameContext& context) {
    std::shared_ptr<Platform::Ads::IConsentService> service = context.settings.consentService;
    if (!service) {
        service = std::make_shared<Platform::Ads::FakeConsentService>();
    }
    if (!context.LeaveUnbound("AdsConsentGate consent service")) {
        Ads::AdsConsentGate::InstallConsentService(std::move(service));
    }
    // The name is tested first, so Instance() is not called for a port that is to stay unbound.
    if (!context.LeaveUnbound("AdsConsentGate.Instance") && Ads::AdsConsentGate::Instance() == nullptr) {
        Ads::AdsConsentGate::ResetStatics();
        return "the ads consent gate needs a running engine";
    }
    return {};
}

void AdsConsentService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("AdsConsentGate consent service", [] { return Ads::AdsConsentGate::HasConsentService(); });
    ports.Require("AdsConsentGate.Instance", [] { return Ads::AdsConsentGate::HasInstance(); });
}

void AdsConsentService::Stop(GameContext&) {
    if (Ads::AdsConsentGate::HasInstance()) {
        // The gate's object is found through the statics, so it is destroyed before they are
        // reset.
        Platform::Engine::Object::DestroyImmediate(&Ads::AdsConsentGate::Instance()->GetGameObject());
    }
    Ads::AdsConsentGate::ResetStatics();
}

}  // namespace Hobnook::App
