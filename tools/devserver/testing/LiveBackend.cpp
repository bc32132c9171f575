/*
 * Joins a dev server with a backend client for end-to-end tests. The server is built first, since
 * the HTTP client takes its CA path from it; PointClientsAtServer then sets the endpoints and
 * StartClient makes a client.
 */
#include "LiveBackend.h"

#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerResponse.h"

namespace Hobnook::DevServer::Testing {

LiveBackend::LiveBackend() : LiveBackend(DevServerProcess::Options{}) {}

// The client trusts the server's development CA, so map files can travel over its TLS storage host.
LiveBackend::LiveBackend(DevServerProcess::Options options)
    : _server(std::move(options)), _curl(_server.TrustingHttpOptions()) {}

LiveBackend::~LiveBackend() = default;

bool LiveBackend::PointClientsAtServer() {
    if (!_server.IsRunning()) {
        return false;
    }
    _server.PointClientsAtIt();
    return true;
}

bool LiveBackend::StartClient(Backend::ILambdaSessionProvider* session, Backend::ISessionGuard* guard) {
    // The old client is destroyed before the new one is built, so the two never exist together.
    _client.reset();
    _client = std::make_unique<Backend::LambdaAPI>(_curl);
    if (!_client->Start()) {
        return false;
    }
    _client->SetSessionProvider(session);
    if (guard != nullptr) {
        _client->SetSessionGuard(guard);
    }
    return true;
}

bool LiveBackend::Stop() {
    _client.reset();
    Backend::LambdaConfig::ResetStatics();
    // A server that is already down, even one the test killed, counts as a clean stop.
    return !_server.IsRunning() || _server.Stop();
}

nlohmann::json LiveBackend::Data(const Backend::ServerResponse& response) {
    return response.JsonData() != nullptr ? nlohmann::json::parse(response.JsonData()->dump())
                                          : nlohmann::json();
}

}  // namespace Hobnook::DevServer::Testing
