#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "DevServerProcess.h"
#include "platform/http/CurlHttpClient.h"

namespace Hobnook::Backend {
class ILambdaSessionProvider;
class ISessionGuard;
class LambdaAPI;
class ServerResponse;
}  // namespace Hobnook::Backend

namespace Hobnook::DevServer::Testing {

// A fresh dev server for one end-to-end test and the game's own backend
// client on it over libcurl: the client is made anew for each copy of the
// game a test starts, and at the end the client goes, the endpoints are put
// back and the server is stopped.
class LiveBackend {
public:
    LiveBackend();
    explicit LiveBackend(DevServerProcess::Options options);
    ~LiveBackend();
    LiveBackend(const LiveBackend&) = delete;
    LiveBackend& operator=(const LiveBackend&) = delete;

    // Points the game's clients at the server; false when it did not start.
    bool PointClientsAtServer();
    // A new backend client, as a fresh copy of the game has; false when it
    // would not start. The guard may be null.
    bool StartClient(Backend::ILambdaSessionProvider* session, Backend::ISessionGuard* guard = nullptr);
    // The client gone, as when a copy of the game quits.
    void DropClient() { _client.reset(); }
    // The client StartClient made; only after a successful StartClient.
    Backend::LambdaAPI& Api() { return *_client; }
    // The client gone, the endpoints back to their defaults, the server
    // stopped; true when the server ended cleanly or never ran.
    bool Stop();

    DevServerProcess& Server() { return _server; }

    // A reply's data as JSON; null when it has none.
    static nlohmann::json Data(const Backend::ServerResponse& response);

private:
    DevServerProcess _server;
    Platform::Http::CurlHttpClient _curl;
    std::unique_ptr<Backend::LambdaAPI> _client;
};

}  // namespace Hobnook::DevServer::Testing
