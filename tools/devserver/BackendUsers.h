#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "BackendPrice.h"

namespace Hobnook::DevServer {

class BackendDatabase;
class BackendParams;

// The account rows every action shares: the token rule, the wallet, the
// inventory and the profile reply. Called inside an action's transaction;
// refusals are thrown as BackendRefusal.
class BackendUsers {
public:
    struct Wallet {
        std::int64_t Coin = 0;
        std::int64_t Gem = 0;
    };

    // Usernames are unique ignoring ASCII case.
    static std::string UsernameKey(std::string_view username);
    // The token rule of a token-checked action: empty or "null" uid ->
    // "uid is required"; unknown -> "user_not_exist"; deleted ->
    // "account_deleted"; "token" missing or not the current one ->
    // "token_not_correct". The uid on success.
    static std::string RequireSession(BackendDatabase& db, const BackendParams& params);
    // Revokes the account's tokens and issues a new one; the new token in the clear.
    static std::string IssueToken(BackendDatabase& db, const std::string& uid, std::int64_t now);
    static std::optional<std::string> CurrentTokenHash(BackendDatabase& db, const std::string& uid);

    static Wallet ReadWallet(BackendDatabase& db, const std::string& uid);
    // {"coin", "gem"} as 32-bit integers.
    static nlohmann::json WalletJson(const Wallet& wallet);
    // "insufficient_funds" when either currency is short; the new balance.
    static Wallet Charge(BackendDatabase& db, const std::string& uid, const BackendPrice& price);
    static Wallet Credit(BackendDatabase& db, const std::string& uid, std::int64_t coins, std::int64_t gems);

    static bool OwnsItem(BackendDatabase& db, const std::string& uid, const std::string& item);
    static void AddItem(BackendDatabase& db, const std::string& uid, const std::string& item);

    // {"userData": {...}, "tempToken": token}, as every sign-in answers.
    static nlohmann::json ProfileReply(BackendDatabase& db, const std::string& uid, const std::string& token);
};

}  // namespace Hobnook::DevServer
