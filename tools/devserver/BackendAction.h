#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BackendParams.h"

namespace Hobnook::DevServer {

class BackendConfig;
class BackendDatabase;
class BackendPushSockets;

// What every action may use.
struct BackendContext {
    BackendDatabase& Db;
    const BackendConfig& Config;
    BackendPushSockets& Push;
    int PasswordIterations;
};

// One action being served, inside its transaction.
struct BackendCall {
    BackendParams Params;
    // The checked account of a token-checked action; empty otherwise.
    std::string Uid;
    // Unix seconds on the server's clock (offset included).
    std::int64_t Now = 0;
    // Runs once the transaction committed (pushes to other sockets).
    std::vector<std::function<void()>> AfterCommit;
};

// The reply object, written flat at the top level. A refusal is thrown as
// BackendRefusal.
using BackendHandler = std::function<nlohmann::json(BackendCall&)>;

struct BackendActionEntry {
    // The uid and token rule is checked before the handler runs.
    bool TokenChecked = true;
    BackendHandler Handler;
};

using BackendActionTable = std::map<std::string, BackendActionEntry, std::less<>>;

}  // namespace Hobnook::DevServer
