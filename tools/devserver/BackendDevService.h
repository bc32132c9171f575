#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "BackendAction.h"
#include "BackendCredentials.h"
#include "BackendPushSockets.h"
#include "IDevService.h"
#include "MapStorageRules.h"
#include "SignInAttemptGate.h"

namespace Hobnook::DevServer {

class BackendConfig;
class BackendDatabase;
class MapStorageService;

// The game's backend on the local server: the action endpoint (POST "/"
// with {"function", "params"}; GET "/" answers the offline probe) and the
// push websocket "/production/?uid=..&token=..". Every reply is written flat
// at the top level; a refusal is HTTP 400 {"message": code}, a fault 500.
// Each action runs in one SQLite transaction committed before the answer;
// password hashing happens outside it, with no lock held, so a sign-in
// never holds up the other players' actions.
// Logs name the action and the outcome only, never parameters or tokens.
// A player counts as online while one of its push sockets is open.
class BackendDevService : public IDevService {
public:
    static constexpr const char* SocketPath = "/production/";
    static constexpr const char* NotSupported = "action_not_supported";
    static constexpr const char* ServerFault = "server_error";

    // Unix seconds of the server's clock (the --clock-offset included).
    using Clock = std::function<std::int64_t()>;

    struct Options {
        int PasswordIterations = BackendCredentials::DefaultPasswordIterations;
        // The map files and their addresses; none: no map files are kept.
        MapStorageService* Storage = nullptr;
    };

    // A publishMap envelope: the largest map document with every character
    // escaped twice over (the parameter text inside the envelope), and the
    // largest preview in base64, with room for the other members.
    static constexpr std::size_t MaxActionBodyBytes =
        4 * MapStorageRules::MaxMapBytes + (MapStorageRules::MaxPreviewBytes + 2) / 3 * 4 + 64 * 1024;

    BackendDevService(BackendDatabase& db, const BackendConfig& config, Clock clock);
    BackendDevService(BackendDatabase& db, const BackendConfig& config, Clock clock, Options options);
    ~BackendDevService() override;

    std::string_view Name() const override { return "backend"; }
    bool Serves(std::string_view target) const override;
    HttpAnswer HandleHttp(const HttpCall& call) override;
    std::unique_ptr<IDevSocketSession> OpenSocket(std::string_view target, SendText send,
                                                  CloseSocket close) override;
    // The actions that hash a password.
    bool IsSlow(const HttpCall& call) const override;
    std::size_t MaxBodyBytes() const override { return MaxActionBodyBytes; }

    // One action envelope as posted, from the source address (empty: a
    // caller inside the process); never throws. Safe from any thread.
    HttpAnswer HandleAction(std::string_view body);
    HttpAnswer HandleAction(std::string_view body, const std::string& source);
    BackendPushSockets& Push() { return _push; }

private:
    class Session;

    // An account's first socket opened or its last one closed: last_seen is
    // now and its friends hear "updateSocial", so their lists show it.
    void PresenceChanged(const std::string& uid, bool opened) noexcept;

    BackendDatabase& _db;
    const BackendConfig& _config;
    Clock _clock;
    BackendPushSockets _push;
    SignInAttemptGate _signIns;
    BackendContext _context;
    BackendActionTable _actions;
};

}  // namespace Hobnook::DevServer
