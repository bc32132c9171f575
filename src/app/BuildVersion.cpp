/*
 * Hands the version text from HOBNOOK_VERSION to the application and to analytics.
 */
#include "app/BuildVersion.h"

#include <string>

#include "platform/engine/Application.h"
#include "telemetry/AnalyticsEvents.h"

#ifndef HOBNOOK_VERSION
#error "HOBNOOK_VERSION comes from the project's version in CMake"
#endif

namespace Hobnook::App {

std::string_view BuildVersion::Version() {
    return HOBNOOK_VERSION;
}

void BuildVersion::Apply() {
    // SetVersion takes both values, so the current build number is passed back to keep it.
    Platform::Engine::Application::SetVersion(std::string(Version()),
                                              Platform::Engine::Application::BuildNumber());
    Telemetry::AnalyticsEvents::SetAppVersion(std::string(Version()));
}

}  // namespace Hobnook::App
