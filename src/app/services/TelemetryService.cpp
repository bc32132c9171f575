/*
 * Sets up the main dispatcher and analytics. Both the SDK and the dispatcher come from the
 * settings when given there; otherwise the service creates and owns a fallback. A frame hook pumps
 * the dispatcher at each frame start, and the analytics sink posts its work through it, so the
 * dispatcher has to exist before the sink is bootstrapped.
 */
#include "app/services/TelemetryService.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/BuildVersion.h"
#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "app/services/StartupHooks.h"
#include "platform/analytics/LogAnalyticsSdk.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/SteadyClock.h"
#include "platform/engine/Runtime.h"
#include "telemetry/AdsFunnelContext.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsService.h"
#include "telemetry/AnalyticsSink.h"

namespace Hobnook::App {

TelemetryService::TelemetryService() = default;
TelemetryService::~TelemetryService() = default;

std::string TelemetryService::Start(GameContext& context) {
    Platform::Analytics::IAnalyticsSdk* sdk = context.settings.analytics;
    if (sdk == nullptr) {
        _ownAnalytics = std::make_unique<Platform::Analytics::LogAnalyticsSdk>();
        sdk = _ownAnalytics.get();
    }
    context.dispatcher = context.settings.dispatcher;
    if (context.dispatcher == nullptr) {
        // The clock is created first and destroyed last because the dispatcher is built on a
        // reference to it.
        _clock = std::make_unique<Platform::Async::SteadyClock>();
        _ownDispatcher = std::make_unique<Platform::Async::Dispatcher>(*_clock);
        context.dispatcher = _ownDispatcher.get();
    }
    Platform::Async::Dispatcher::SetMain(context.dispatcher);
    // The callbacks copy this pointer, so they do not read the context when they run.
    Platform::Async::Dispatcher* dispatcher = context.dispatcher;
    _pumpHook = context.runtime.AddFrameHook(Platform::Engine::FramePhase::FrameStart, "main dispatcher",
                                             [dispatcher] { dispatcher->Pump(); });
    // The resets must precede Bootstrap; run later, they would discard the service it had just
    // set.
    Telemetry::AnalyticsSink::ResetStatics();
    Telemetry::AnalyticsEvents::ResetStatics();
    Telemetry::AdsFunnelContext::ResetStatics();
    BuildVersion::Apply();
    if (!context.LeaveUnbound("AnalyticsSink")) {
        Telemetry::AnalyticsSink::Bootstrap(
            *sdk, [dispatcher](std::function<void()> work) { dispatcher->Post(std::move(work)); });
    }
    StartupHooks::RegisterOnce(Platform::Engine::StartupPhase::AfterFirstScene, "AnalyticsService.OnBoot",
                               [] { Gameplay::Analytics::AnalyticsService::OnBoot(); });
    return {};
}

void TelemetryService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("AnalyticsSink", [] { return Telemetry::AnalyticsSink::HasService(); });
}

void TelemetryService::Stop(GameContext& context) {
    Telemetry::AnalyticsSink::ResetStatics();
    Telemetry::AnalyticsEvents::ResetStatics();
    Telemetry::AdsFunnelContext::ResetStatics();
    // The hook holds a raw dispatcher pointer, so it goes before the dispatcher is destroyed.
    context.runtime.RemoveFrameHook(_pumpHook);
    _pumpHook = 0;
    Platform::Async::Dispatcher::SetMain(nullptr);
    _ownDispatcher.reset();
    _clock.reset();
    context.dispatcher = nullptr;
    // Released only after the sink, which was given a reference to this SDK, has been reset.
    _ownAnalytics.reset();
}

}  // namespace Hobnook::App
