// The local server's game backend takes every action body as it came from the network. The input
// is a few such bodies, one a line, posted in order; "@A"/"@a" in a line stand for the first
// account's uid and current token, "@B"/"@b" for the second's, "@o" for the first account's
// original token, "@c" for the conversation id the last chat reply named, a line "+day" moves
// the server's clock a day on and "+cooldown" five minutes. Both accounts hold a push socket.
// Whatever the text:
// - the handler returns (nothing escapes it) with status 200 or 400 and one JSON object; a 400
//   carries a text "message";
// - no answer contains a phrase that puts the game offline;
// - "token_not_correct" answers only a request whose token is not its account's current one;
// - no wallet ever goes below zero;
// - the first account's push socket stays open exactly while its token is current (or until the
//   account is deleted), and hears "session_replaced" when a new token replaces it;
// - every pushed frame is one JSON object of at most 262,144 bytes, "messageType" written first;
// - what a frame names as the sender of a chat message or a notice is the other account (the
//   server never takes it from the request), and chat frames reach only a participant;
// - a claim answered with "claim_replayed" credits nothing;
// - no log line holds a token or a password.
// One in-memory database, set up with the two accounts once, serves the whole run: each input
// runs inside a transaction that is rolled back after it, with a fresh service (its sockets and
// sign-in counts new), so nothing one input did reaches the next and no input pays for setting
// the database up.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "devserver/BackendConfig.h"
#include "devserver/BackendDatabase.h"
#include "devserver/BackendDevService.h"
#include "devserver/BackendEnvelope.h"
#include "platform/engine/Log.h"

namespace {

using Hobnook::DevServer::BackendConfig;
using Hobnook::DevServer::BackendDatabase;
using Hobnook::DevServer::BackendDevService;
using Hobnook::DevServer::BackendEnvelope;
using Hobnook::DevServer::HttpAnswer;
using Hobnook::DevServer::IDevSocketSession;
using Hobnook::Fuzz::Check;
using nlohmann::json;

constexpr const char* Config = R"({
  "startingWallet": {"coin": 500, "gem": 50},
  "coinsPerStar": 10,
  "referralMilestones": [{"step": 1, "gem": 5}],
  "prices": {"coin": {"Gold0": {"amountBack": 300, "price": 10}},
             "skin": {"dog.default": "100:c", "duck.chef": "50:g"},
             "accessory": {"hats.01-chef-white": "300:c", "glasses.01-round": "2:g"}},
  "adsDailyLimit": 6,
  "adsClickRecoveryDailyLimit": 2,
  "serverConfig": {"ads_skin_rewards": {"skins": ["duck.chef"], "ads_required": 2},
                   "ads_reward": {"amount": "5:g"},
                   "ads_map_pass": {"enabled": true, "seconds": 600},
                   "ads_match_bonus": {"enabled": true, "multiplier": 2, "replay_coins": 20},
                   "levels": [{"level": 2, "price": "10:g"}, {"level": 3, "price": "100:c"}],
                   "beginnerBundle": {"start_level": 7, "price": "20:g"},
                   "dailyLogin": [{"type": "cash", "amount": "200:c"}, {"type": "mysteryItem"},
                                  {"type": "cash", "amount": "5:g"}]}
})";

constexpr std::int64_t Start = 1735819200;
constexpr std::int64_t Day = 86400;

struct Account {
    std::string Uid;
    std::string Token;
};

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string Trim(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Set before the first connection: SQLite keeps no memory statistics, which would take a mutex
// and ask the sanitizer's allocator for the size of every block it allocates or frees. What a
// statement does, and where its memory comes from, stay the same.
bool TuneSqlite() {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
}

// What every input shares: the configuration, the database and the two accounts in it.
class Shared {
public:
    Shared()
        : _tuned(TuneSqlite()),
          _config(BackendConfig::FromJson(json::parse(Config), nullptr).value()),
          _db(":memory:") {
        BackendDevService service(_db, _config, [] { return Start; }, {1});
        _a = SignUp(service, R"({"username":"Ann","password":"secret-1","timezone":"+01:00"})");
        _b = SignUp(service, R"({"username":"Bob","password":"secret-2"})");
    }

    static Shared& Instance() {
        static Shared shared;
        return shared;
    }

    BackendDatabase& Db() { return _db; }
    const BackendConfig& Configuration() const { return _config; }
    const Account& A() const { return _a; }
    const Account& B() const { return _b; }

private:
    static Account SignUp(BackendDevService& service, const std::string& params) {
        const HttpAnswer answer =
            service.HandleAction(json{{"function", "createUser"}, {"params", params}}.dump());
        const json body = json::parse(answer.Body);
        Check(answer.Status == 200, "a new account signs up");
        return {body["userData"]["uid"].get<std::string>(), body["tempToken"].get<std::string>()};
    }

    bool _tuned;
    BackendConfig _config;
    BackendDatabase _db;
    Account _a;
    Account _b;
};

// What the database holds of an account's wallet.
struct StoredWallet {
    std::int64_t Coin = 0;
    std::int64_t Gem = 0;
    bool operator==(const StoredWallet&) const = default;
};

class Round {
public:
    // Everything the input does happens inside one transaction that is rolled back when the
    // round ends; the service, its sockets and its sign-in counts are new for each round.
    explicit Round(Shared& shared)
        : _db(shared.Db()),
          _undo(_db),
          _service(_db, shared.Configuration(), [this] { return _now; }, {1}),
          _a(shared.A()),
          _b(shared.B()) {
        _originalA = _a.Token;
        _socket = _service.OpenSocket(
            "/production/?uid=" + _a.Uid + "&token=" + _a.Token,
            [this](std::string text) { _heard.push_back(std::move(text)); }, [this] { _closed = true; });
        Check(_socket != nullptr, "the first account's socket opens with its token");
        _socketToken = _a.Token;
        _socketB = _service.OpenSocket(
            "/production/?uid=" + _b.Uid + "&token=" + _b.Token,
            [this](std::string text) { _heardB.push_back(std::move(text)); }, [] {});
        Check(_socketB != nullptr, "the second account's socket opens with its token");
        CheckWallet(_a, _walletA);
        CheckWallet(_b, _walletB);
    }

    void Send(std::string line) {
        if (line == "+day") {
            _now += Day;
            return;
        }
        if (line == "+cooldown") {
            _now += 300;
            return;
        }
        ReplaceAll(line, "@c", _conversation);
        ReplaceAll(line, "@A", _a.Uid);
        ReplaceAll(line, "@a", _a.Token);
        ReplaceAll(line, "@B", _b.Uid);
        ReplaceAll(line, "@b", _b.Token);
        ReplaceAll(line, "@o", _originalA);

        // What the last line's check read: nothing touches the database between two lines.
        const StoredWallet walletA = _walletA;
        const StoredWallet walletB = _walletB;
        const std::size_t heardBefore = _heard.size();
        const std::size_t heardBeforeB = _heardB.size();
        const HttpAnswer answer = _service.HandleAction(line);
        Check(answer.Status == 200 || answer.Status == 400, "every answer is 200 or 400");
        const json body = json::parse(answer.Body, nullptr, false);
        Check(body.is_object(), "every answer is one JSON object");
        const std::string lowered = Lower(answer.Body);
        for (const char* phrase :
             {"please check your internet", "cannot connect to server", "network timeout"}) {
            Check(lowered.find(phrase) == std::string::npos, "no answer sounds like the network failed");
        }
        if (answer.Status == 400) {
            Check(body.contains("message") && body["message"].is_string() &&
                      !body["message"].get<std::string>().empty(),
                  "a refusal names its code");
            if (body["message"] == "token_not_correct") {
                CheckTokenWasStale(line);
            }
        } else {
            TrackSignIn(body);
            if (body.contains("conversationId") && body["conversationId"].is_string()) {
                _conversation = body["conversationId"].get<std::string>();
            }
        }
        CheckFrames(_heard, heardBefore, _b.Uid);
        CheckFrames(_heardB, heardBeforeB, _a.Uid);
        const bool deletedA = !CheckWallet(_a, _walletA);
        CheckWallet(_b, _walletB);
        if (answer.Status == 200 && body.value("claim_replayed", false) == true) {
            Check(_walletA == walletA && _walletB == walletB, "a replayed claim credits nothing");
        }
        CheckSocket(deletedA);
    }

    // Once the input is done, through the action itself: a wallet for every account that is not
    // deleted, and a deleted one answered as such.
    void CheckWalletReplies() {
        for (const Account* account : {&_a, &_b}) {
            StoredWallet stored;
            const bool live = CheckWallet(*account, stored);
            const json reply = Ask("getWallet", *account);
            if (live) {
                Check(reply.contains("wallet") && reply["wallet"]["coin"].get<std::int64_t>() >= 0 &&
                          reply["wallet"]["gem"].get<std::int64_t>() >= 0,
                      "an account that is not deleted has a wallet");
            } else {
                Check(reply.value("message", "") == "account_deleted",
                      "only a deleted account has no wallet");
            }
        }
    }

    void CheckLog(const Platform::Engine::LogCapture& log) const {
        for (const Platform::Engine::LogLine& line : log.Lines()) {
            for (const std::string& secret : {_originalA, _a.Token, _b.Token, std::string("secret-")}) {
                Check(line.text.find(secret) == std::string::npos, "no log line holds a token or a password");
            }
        }
    }

private:
    json Ask(const std::string& function, const Account& account) {
        const json params = {{"uid", account.Uid}, {"token", account.Token}};
        const HttpAnswer answer =
            _service.HandleAction(json{{"function", function}, {"params", params.dump()}}.dump());
        return json::parse(answer.Body, nullptr, false);
    }

    void TrackSignIn(const json& body) {
        const auto token = body.find("tempToken");
        const auto user = body.find("userData");
        if (token == body.end() || !token->is_string() || user == body.end() || !user->is_object()) {
            return;
        }
        const std::string uid = user->value("uid", "");
        for (Account* account : {&_a, &_b}) {
            if (account->Uid == uid) {
                account->Token = token->get<std::string>();
            }
        }
    }

    void CheckTokenWasStale(const std::string& line) {
        const std::optional<BackendEnvelope> envelope = BackendEnvelope::Read(line);
        Check(envelope.has_value(), "a token refusal answers a readable request");
        const json& params = envelope->Params;
        const std::string uid =
            params.contains("uid") && params["uid"].is_string() ? Trim(params["uid"].get<std::string>()) : "";
        const std::string token = params.contains("token") && params["token"].is_string()
                                      ? Trim(params["token"].get<std::string>())
                                      : "";
        for (const Account* account : {&_a, &_b}) {
            if (account->Uid == uid) {
                Check(token != account->Token, "the current token is never called incorrect");
            }
        }
    }

    // The frames a socket heard since `from`: well formed, and any sender
    // they name is the other account.
    void CheckFrames(const std::vector<std::string>& heard, std::size_t from, const std::string& otherUid) {
        for (std::size_t i = from; i < heard.size(); ++i) {
            const std::string& text = heard[i];
            Check(text.size() <= 262144, "a frame fits the client's limit");
            Check(text.rfind(R"({"messageType":)", 0) == 0, "a frame writes its type first");
            const json frame = json::parse(text, nullptr, false);
            Check(frame.is_object() && frame["messageType"].is_string(), "a frame is one object with a type");
            const std::string type = frame["messageType"].get<std::string>();
            if (type == "createChatMessage" || type == "updateChatMessage") {
                Check(frame["data"]["message"]["userId"] == otherUid, "a chat frame names its real sender");
                const json& users = frame["data"]["users"];
                Check(users.is_array() && users.size() == 2 && (users[0] == otherUid || users[1] == otherUid),
                      "a chat frame goes between its two participants");
            } else if (type == "inAppNoti") {
                Check(frame["data"]["otherUid"] == otherUid, "a notice names its real sender");
            }
        }
    }

    // Read straight from the database after every line: cheap enough to check each step.
    // The wallet read goes to `stored`; false when the account is deleted.
    bool CheckWallet(const Account& account, StoredWallet& stored) {
        BackendDatabase::Statement row =
            _db.Prepare("SELECT coin, gem, deleted FROM backend_users WHERE uid = ?1");
        row.Bind(1, account.Uid);
        Check(row.Step(), "an account's row stays, deleted or not");
        stored = {row.Int(0), row.Int(1)};
        Check(stored.Coin >= 0 && stored.Gem >= 0, "no wallet goes below zero");
        return row.Int(2) == 0;
    }

    void CheckSocket(bool deleted) {
        if (_a.Token != _socketToken) {
            Check(_closed, "a replaced session's socket is closed");
            Check(
                !_heard.empty() && json::parse(_heard.back()).value("messageType", "") == "session_replaced",
                "a replaced session's socket hears session_replaced");
        } else if (!deleted) {
            Check(!_closed, "a current session's socket stays open");
        }
    }

    std::int64_t _now = Start;
    BackendDatabase& _db;
    BackendDatabase::Transaction _undo;
    BackendDevService _service;
    Account _a;
    Account _b;
    std::string _originalA;
    std::unique_ptr<IDevSocketSession> _socket;
    std::string _socketToken;
    std::vector<std::string> _heard;
    std::unique_ptr<IDevSocketSession> _socketB;
    std::vector<std::string> _heardB;
    std::string _conversation;
    bool _closed = false;
    // Each account's wallet as the database held it after the last line.
    StoredWallet _walletA;
    StoredWallet _walletB;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t MaxLines = 24;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Platform::Engine::LogCapture log;
    Round round(Shared::Instance());
    std::size_t start = 0;
    for (std::size_t count = 0; count < MaxLines && start <= input.size(); ++count) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        round.Send(std::string(input.substr(start, end - start)));
        start = end + 1;
    }
    round.CheckWalletReplies();
    round.CheckLog(log);
    return 0;
}
