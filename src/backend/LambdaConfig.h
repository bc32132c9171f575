#pragma once

#include <string>

namespace Hobnook::Backend {

// The backend client's build settings. The endpoints are the deployment's;
// the defaults name a reserved host that never resolves, so a build that
// was not given its endpoints fails as "cannot connect" instead of talking
// to a stranger. A development run (the local server on 127.0.0.1) sets
// both endpoints at start-up.
class LambdaConfig {
public:
    static constexpr const char* DefaultServerUrl = "https://backend.hobnook.invalid/";
    static constexpr const char* DefaultServerSocketUrl = "wss://push.hobnook.invalid";
    static constexpr int BuildMapVersion = 1;

    // The action endpoint (path "/").
    static std::string ServerUrl();
    // The push address, without the per-player path and query.
    static std::string ServerSocketUrl();

    // Replaces both endpoints; an empty text keeps that one's default.
    static void SetEndpoints(std::string serverUrl, std::string serverSocketUrl);
    static void ResetStatics();
};

}  // namespace Hobnook::Backend
