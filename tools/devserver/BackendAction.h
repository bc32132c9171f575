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
class BackendPasswordWork;
class BackendPushSockets;
class MapStorageService;
class SignInAttemptGate;

// What every action may use.
struct BackendContext {
    BackendDatabase& Db;
    const BackendConfig& Config;
    BackendPushSockets& Push;
    int PasswordIterations;
    // Consulted under the database lock, as the actions run.
    SignInAttemptGate& SignIns;
    // Where map files live and what their addresses are; null when the
    // server keeps no files (the map file actions then answer a fault).
    MapStorageService* Storage = nullptr;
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
    // Every password check and new password record goes through it, so no
    // hashing happens under the database lock.
    BackendPasswordWork& Passwords;
    // The client's address; empty for a caller inside the process.
    std::string Source;
};

// The reply object, written flat at the top level. A refusal is thrown as
// BackendRefusal.
using BackendHandler = std::function<nlohmann::json(BackendCall&)>;

struct BackendActionEntry {
    // The uid and token rule is checked before the handler runs.
    bool TokenChecked = true;
    BackendHandler Handler;
    // It hashes passwords: the server runs it off its serving thread.
    bool HashesPasswords = false;
};

using BackendActionTable = std::map<std::string, BackendActionEntry, std::less<>>;

}  // namespace Hobnook::DevServer
