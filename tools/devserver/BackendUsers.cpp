#include "BackendUsers.h"

#include <algorithm>
#include <limits>

#include "BackendCredentials.h"
#include "BackendDatabase.h"
#include "BackendParams.h"
#include "BackendText.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string BackendUsers::UsernameKey(std::string_view username) {
    std::string key(username);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

std::string BackendUsers::RequireSession(BackendDatabase& db, const BackendParams& params) {
    const json& raw = params.Raw();
    const auto uidMember = raw.find("uid");
    const std::string uid =
        uidMember != raw.end() && uidMember->is_string() ? BackendText::Trim(uidMember->get<std::string>()) : std::string();
    if (uid.empty() || uid == "null") {
        throw BackendRefusal("uid is required");
    }
    BackendDatabase::Statement user = db.Prepare("SELECT deleted FROM backend_users WHERE uid = ?1");
    user.Bind(1, uid);
    if (!user.Step()) {
        throw BackendRefusal("user_not_exist");
    }
    if (user.Int(0) != 0) {
        throw BackendRefusal("account_deleted");
    }
    const auto tokenMember = raw.find("token");
    const std::string token =
        tokenMember != raw.end() && tokenMember->is_string() ? BackendText::Trim(tokenMember->get<std::string>()) : std::string();
    const std::optional<std::string> current = CurrentTokenHash(db, uid);
    if (token.empty() || !current || !BackendCredentials::TokenMatches(token, *current)) {
        throw BackendRefusal("token_not_correct");
    }
    return uid;
}

std::string BackendUsers::IssueToken(BackendDatabase& db, const std::string& uid, std::int64_t now) {
    const std::string token = BackendCredentials::NewToken();
    db.Prepare("UPDATE backend_tokens SET revoked = 1 WHERE uid = ?1 AND revoked = 0").Bind(1, uid).Run();
    db.Prepare("INSERT INTO backend_tokens (uid, token_hash, issued_at) VALUES (?1, ?2, ?3)")
        .Bind(1, uid)
        .Bind(2, BackendCredentials::HashToken(token))
        .Bind(3, now)
        .Run();
    return token;
}

std::optional<std::string> BackendUsers::CurrentTokenHash(BackendDatabase& db, const std::string& uid) {
    BackendDatabase::Statement current = db.Prepare(
        "SELECT token_hash FROM backend_tokens WHERE uid = ?1 AND revoked = 0 ORDER BY rowid DESC LIMIT 1");
    current.Bind(1, uid);
    if (!current.Step()) {
        return std::nullopt;
    }
    return current.Text(0);
}

BackendUsers::Wallet BackendUsers::ReadWallet(BackendDatabase& db, const std::string& uid) {
    BackendDatabase::Statement wallet = db.Prepare("SELECT coin, gem FROM backend_users WHERE uid = ?1");
    wallet.Bind(1, uid);
    if (!wallet.Step()) {
        throw BackendRefusal("user_not_exist");
    }
    return {wallet.Int(0), wallet.Int(1)};
}

json BackendUsers::WalletJson(const Wallet& wallet) {
    return json{{"coin", Clamp32(wallet.Coin)}, {"gem", Clamp32(wallet.Gem)}};
}

BackendUsers::Wallet BackendUsers::Charge(BackendDatabase& db, const std::string& uid, const BackendPrice& price) {
    const Wallet wallet = ReadWallet(db, uid);
    if (wallet.Coin < price.Coins || wallet.Gem < price.Gems) {
        throw BackendRefusal("insufficient_funds");
    }
    return Credit(db, uid, -price.Coins, -price.Gems);
}

BackendUsers::Wallet BackendUsers::Credit(BackendDatabase& db, const std::string& uid, std::int64_t coins,
                                          std::int64_t gems) {
    db.Prepare("UPDATE backend_users SET coin = coin + ?2, gem = gem + ?3 WHERE uid = ?1")
        .Bind(1, uid)
        .Bind(2, coins)
        .Bind(3, gems)
        .Run();
    return ReadWallet(db, uid);
}

bool BackendUsers::OwnsItem(BackendDatabase& db, const std::string& uid, const std::string& item) {
    BackendDatabase::Statement owned = db.Prepare("SELECT 1 FROM backend_inventory WHERE uid = ?1 AND item = ?2");
    owned.Bind(1, uid).Bind(2, item);
    return owned.Step();
}

void BackendUsers::AddItem(BackendDatabase& db, const std::string& uid, const std::string& item) {
    db.Prepare("INSERT OR IGNORE INTO backend_inventory (uid, item) VALUES (?1, ?2)").Bind(1, uid).Bind(2, item).Run();
}

json BackendUsers::ProfileReply(BackendDatabase& db, const std::string& uid, const std::string& token) {
    BackendDatabase::Statement user = db.Prepare(
        "SELECT username, gender, skin, password_hash, is_pass_tutorial, coin, gem FROM backend_users WHERE uid = ?1");
    user.Bind(1, uid);
    if (!user.Step()) {
        throw BackendRefusal("user_not_exist");
    }
    json inventory = json::array();
    BackendDatabase::Statement items = db.Prepare("SELECT item FROM backend_inventory WHERE uid = ?1 ORDER BY item");
    items.Bind(1, uid);
    while (items.Step()) {
        inventory.push_back(items.Text(0));
    }
    const std::string skin = user.Text(2);
    json userData = {{"uid", uid},
                     {"username", user.Text(0)},
                     {"gender", user.Text(1)},
                     {"skin", skin.empty() ? std::string("duck.default") : skin},
                     {"has_password", !user.IsNull(3)},
                     {"is_pass_tutorial", user.Int(4) != 0},
                     {"coin", Clamp32(user.Int(5))},
                     {"gem", Clamp32(user.Int(6))},
                     {"inventory", std::move(inventory)}};
    return json{{"userData", std::move(userData)}, {"tempToken", token}};
}

}  // namespace Hobnook::DevServer
