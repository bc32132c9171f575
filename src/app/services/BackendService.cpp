/*
 * Builds the backend client with its endpoints and HTTP client, and lends the same HTTP client and
 * the preference store to the user-map download code. Endpoints are set before the client is
 * created, and the session guard before it is started. Stop and the failure path in Start both
 * destroy the client before the HTTP client it refers to.
 */
#include "app/services/BackendService.h"

#include <memory>

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerConfigCache.h"
#include "backend/TelemetryLambdaAnalytics.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "profile/SessionGuard.h"
#include "ui/screens/maps/UgcMapDownload.h"

namespace Hobnook::App {
namespace {

// Preference keys of the backend's endpoints (the defaults never resolve).
constexpr const char* BackendServerUrlKey = "backend_server_url";
constexpr const char* BackendSocketUrlKey = "backend_socket_url";

}  // namespace

// Defaulted here because the header only forward-declares the HTTP client type that the unique_ptr
// has to destroy.
BackendService::BackendService() = default;
BackendService::~BackendService() = default;

// Needs the preference store in the context. Returns an empty string on success, or the reason
// when another client is already running.
std::string BackendService::Start(GameContext& context) {
    std::string serverUrl = context.preferences->GetString(BackendServerUrlKey, "");
    std::string socketUrl = context.preferences->GetString(BackendSocketUrlKey, "");
    // A development port overrides both stored addresses. With port 8080 both point at the local
    // machine on 8080; the HTTP one ends in a slash and the socket one does not.
    if (context.settings.options.devServerPort) {
        const std::string hostPort = "127.0.0.1:" + std::to_string(*context.settings.options.devServerPort);
        serverUrl = "http://" + hostPort + "/";
        socketUrl = "ws://" + hostPort;
    }
    Backend::LambdaConfig::SetEndpoints(serverUrl, socketUrl);
    // A client supplied in the settings is borrowed and used as it is, so the extra CA file
    // applies only to the one created here. That one is kept in a member because the backend
    // client and the map download refer to it without owning it.
    Platform::Http::IHttpClient* http = context.settings.http;
    if (http == nullptr) {
        Platform::Http::CurlHttpClient::Options httpOptions;
        httpOptions.ExtraCaFile = context.settings.options.devServerCaFile;
        _ownHttp = std::make_unique<Platform::Http::CurlHttpClient>(httpOptions);
        http = _ownHttp.get();
    }
    context.lambda = std::make_unique<Backend::LambdaAPI>(*http);
    context.lambda->SetAnalytics(&Backend::TelemetryLambdaAnalytics::Instance());
    // Map storage hosts come only from the two preference keys (or the built-in
    // storage domains): downloads and the presigned upload ask the same check.
    Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(context.preferences.get());
    HN::UI::Screens::UgcMapDownload::SetHttpClient(http);
    context.lambda->SetUploadHostAllowed(
        [](const std::string& host) { return Gameplay::Maps::UgcMapSecurity::IsHostAllowed(host); });
    if (!context.LeaveUnbound("LambdaAPI session guard")) {
        // The guard lives for the process; a rejected session reaches it from any action.
        context.lambda->SetSessionGuard(&Save::SessionGuard::Instance());
        _sessionGuardBound = true;
    }
    // When the port is left unbound, the && skips Start() but the client object stays in the
    // context, so later services can still use it.
    if (!context.LeaveUnbound("LambdaAPI") && !context.lambda->Start()) {
        // A failed start undoes its own work: the client goes before its HTTP client, then the
        // static pointers and endpoints are cleared.
        context.lambda.reset();
        _ownHttp.reset();
        _sessionGuardBound = false;
        Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(nullptr);
        HN::UI::Screens::UgcMapDownload::SetHttpClient(nullptr);
        Backend::LambdaConfig::ResetStatics();
        return "another backend client is already running";
    }
    Platform::Engine::Log::Info(std::string(GameContext::LogTag) + "backend at " +
                                Backend::LambdaConfig::ServerUrl());
    return {};
}

void BackendService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("LambdaAPI", [] { return Backend::LambdaAPI::Instance() != nullptr; });
    ports.Require("LambdaAPI session guard", [this] { return _sessionGuardBound; });
}

// Expects the client that a successful Start left in the context. The map download loses its
// pointer before the owned HTTP client is freed; a borrowed one is left alone.
void BackendService::Stop(GameContext& context) {
    context.lambda->SetSessionGuard(nullptr);
    _sessionGuardBound = false;
    context.lambda.reset();
    HN::UI::Screens::UgcMapDownload::SetHttpClient(nullptr);
    _ownHttp.reset();
    Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(nullptr);
    Backend::LambdaConfig::ResetStatics();
    Backend::ServerConfigCache::Clear();
}

}  // namespace Hobnook::App
