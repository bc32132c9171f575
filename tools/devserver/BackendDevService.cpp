/*
 * Answers the backend's HTTP actions and keeps its push sockets. A POST body is read as an
 * envelope, its function name looks up a registered action, and the handler runs under the
 * database mutex inside a transaction; effects it queued run only after the commit. A socket is
 * admitted by the same session check, then lives as a session object whose destruction unregisters
 * it. Opening and closing sockets also updates when an account was last seen and tells its
 * friends.
 */
#include "BackendDevService.h"

#include <exception>
#include <mutex>

#include "BackendAccountActions.h"
#include "BackendAdActions.h"
#include "BackendDailyActions.h"
#include "BackendDatabase.h"
#include "BackendEnvelope.h"
#include "BackendMapActions.h"
#include "BackendPasswordWork.h"
#include "BackendProgressActions.h"
#include "BackendPushFrames.h"
#include "BackendShopActions.h"
#include "BackendSocialActions.h"
#include "BackendUsers.h"
#include "ClientLogText.h"
#include "platform/engine/JsonDepthGate.h"
#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

constexpr const char* JsonType = "application/json; charset=utf-8";

std::string_view PathOf(std::string_view target) {
    // Without a '?' find gives npos, and substr then takes the whole target.
    return target.substr(0, target.find('?'));
}

std::string_view QueryOf(std::string_view target) {
    const std::size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must be present: "%41" becomes 4 * 16 + 1 = 65, 'A'. A cut-off or
        // malformed escape is copied as it stands, and '+' is not turned into a space.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The first value of the query parameter, decoded; empty when absent.
std::string QueryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t equals = pair.find('=');
        // The name is decoded before it is compared, so an escaped name matches too. A parameter
        // without '=' counts as present with an empty value.
        if (PercentDecode(pair.substr(0, equals)) == name) {
            return equals == std::string_view::npos ? std::string() : PercentDecode(pair.substr(equals + 1));
        }
        if (amp == std::string_view::npos) {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return {};
}

std::string Dump(const json& value) {
    // Text that came in as valid UTF-8 stays so; anything else is replaced, never thrown.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

HttpAnswer JsonAnswer(int status, const json& body) {
    return {status, JsonType, Dump(body)};
}

HttpAnswer MessageAnswer(int status, const std::string& code) {
    return JsonAnswer(status, json{{"message", code}});
}

bool IsPing(std::string_view text) {
    const json message = Platform::Engine::JsonDepthGate::Parse(text);
    // value() throws on anything but an object, so the type is tested first. The null default
    // makes a missing key simply compare unequal.
    if (!message.is_object() || message.value("action", json()) != "message") {
        return false;
    }
    const auto data = message.find("data");
    return data != message.end() && data->is_object() && data->value("function", json()) == "ping";
}

}  // namespace

// One push socket: bound to its account and token until it goes.
class BackendDevService::Session : public IDevSocketSession {
public:
    Session(BackendDevService& service, BackendPushSockets::SocketId id, std::string uid, SendText send)
        : _service(service), _id(id), _uid(std::move(uid)), _send(std::move(send)) {}
    ~Session() override {
        // The socket must leave the registry before presence is looked at: the count has to be 0
        // for the last one to register as gone.
        _service._push.Remove(_id);
        _service.PresenceChanged(_uid, false);
    }

    void OnMessage(std::string_view text) override {
        // Messages other than a ping get no answer and leave the socket open.
        if (IsPing(text)) {
            _send(BackendPushSockets::PongFrame);
        }
    }

private:
    BackendDevService& _service;
    BackendPushSockets::SocketId _id;
    std::string _uid;
    SendText _send;
};

BackendDevService::BackendDevService(BackendDatabase& db, const BackendConfig& config, Clock clock)
    : BackendDevService(db, config, std::move(clock), Options{}) {}

BackendDevService::BackendDevService(BackendDatabase& db, const BackendConfig& config, Clock clock,
                                     Options options)
    : _db(db),
      _config(config),
      _clock(std::move(clock)),
      _context{db, config, _push, options.PasswordIterations, _signIns, options.Storage} {
    BackendAccountActions::Register(_actions, _context);
    BackendShopActions::Register(_actions, _context);
    BackendProgressActions::Register(_actions, _context);
    BackendDailyActions::Register(_actions, _context);
    BackendSocialActions::Register(_actions, _context);
    BackendAdActions::Register(_actions, _context);
    BackendMapActions::Register(_actions, _context);
}

BackendDevService::~BackendDevService() = default;

bool BackendDevService::Serves(std::string_view target) const {
    const std::string_view path = PathOf(target);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    return path == "/" || path == "/production" || path.rfind(SocketPath, 0) == 0;
}

HttpAnswer BackendDevService::HandleHttp(const HttpCall& call) {
    if (PathOf(call.Target) != "/") {
        // Plain HTTP on a socket path gets 426, Upgrade Required, whatever its method.
        return {426, "text/plain", "the push socket speaks websocket"};
    }
    if (call.Method == "GET") {
        // The client's offline probe: any answer means reachable.
        return JsonAnswer(200, json::object());
    }
    if (call.Method != "POST") {
        return MessageAnswer(405, BackendRefusal::BadRequest);
    }
    return HandleAction(call.Body, call.Source);
}

// Tells whether a call names an action marked as hashing passwords, without running it. Unreadable
// bodies and unknown functions count as not slow, since HandleAction refuses them before touching
// the database.
bool BackendDevService::IsSlow(const HttpCall& call) const {
    if (call.Method != "POST" || PathOf(call.Target) != "/") {
        return false;
    }
    const std::optional<BackendEnvelope> envelope = BackendEnvelope::Read(call.Body);
    if (!envelope) {
        return false;
    }
    const auto action = _actions.find(envelope->Function);
    return action != _actions.end() && action->second.HashesPasswords;
}

HttpAnswer BackendDevService::HandleAction(std::string_view body) {
    return HandleAction(body, std::string());
}

HttpAnswer BackendDevService::HandleAction(std::string_view body, const std::string& source) {
    try {
        const std::optional<BackendEnvelope> envelope = BackendEnvelope::Read(body);
        if (!envelope) {
            Platform::Engine::Log::Info("devserver backend: unreadable request refused");
            return MessageAnswer(400, BackendRefusal::BadRequest);
        }
        const auto action = _actions.find(envelope->Function);
        if (action == _actions.end()) {
            Platform::Engine::Log::Info("devserver backend: unsupported action refused");
            return MessageAnswer(400, NotSupported);
        }
        const std::string& name = action->first;
        // An action that hashes runs up to its first hash, rolls back, has
        // the hashing done with no lock held and runs again; a record that
        // changed meanwhile may ask once more.
        constexpr int MaxRuns = 4;
        // Lives outside the loop so that hashes worked out after one run are there for the next.
        BackendPasswordWork passwords;
        for (int run = 1;; ++run) {
            // Made anew for each run, so effects queued by a run that was rolled back are dropped
            // with it. The clock is read again as well.
            BackendCall call{BackendParams(envelope->Params), {}, _clock(), {}, passwords, source};
            json reply;
            try {
                // The lock comes before the transaction, so leaving this block by any route ends
                // the transaction first and releases the mutex after. The catch clauses below
                // therefore run with the rollback done and no lock held.
                std::lock_guard lock(_db.Mutex());
                BackendDatabase::Transaction transaction(_db);
                // The session is checked in the same transaction as the handler, so the sign-in
                // cannot change between the two. For actions without the check, Uid stays empty.
                if (action->second.TokenChecked) {
                    call.Uid = BackendUsers::RequireSession(_db, call.Params);
                }
                reply = action->second.Handler(call);
                transaction.Commit();
            } catch (const BackendPasswordWork::Needed&) {
                // Hashing happens at most three times: a fourth run that still asks ends in a
                // server fault. So does a request for work with none queued, which would otherwise
                // repeat to no effect.
                if (run == MaxRuns || !passwords.HasWork()) {
                    Platform::Engine::Log::Error("devserver backend: " + name +
                                                 " kept asking for password work");
                    return MessageAnswer(500, ServerFault);
                }
                passwords.DoWork();
                continue;
            } catch (const BackendRefusal& refusal) {
                Platform::Engine::Log::Info("devserver backend: " + name + " refused " + refusal.Code());
                return MessageAnswer(refusal.Status(), refusal.Code());
            } catch (const std::exception& fault) {
                Platform::Engine::Log::Error(
                    "devserver backend: " + name +
                    " failed: " + ClientLogText::Escape(fault.what(), ClientLogText::MaxFaultLength));
                return MessageAnswer(500, ServerFault);
            }
            // The mutex is free again here. It is not recursive, so an effect that locks it would
            // deadlock if called inside the block above.
            for (const auto& effect : call.AfterCommit) {
                effect();
            }
            Platform::Engine::Log::Info("devserver backend: " + name + " ok");
            // A handler that leaves the reply null, or gives anything but an object, is answered
            // with {}.
            return JsonAnswer(200, reply.is_object() ? reply : json::object());
        }
    } catch (...) {
        Platform::Engine::Log::Error("devserver backend: a request failed unexpectedly");
        return MessageAnswer(500, ServerFault);
    }
}

std::unique_ptr<IDevSocketSession> BackendDevService::OpenSocket(std::string_view target, SendText send,
                                                                 CloseSocket close) {
    try {
        const std::string_view path = PathOf(target);
        if (path != "/production" && path.rfind(SocketPath, 0) != 0) {
            return nullptr;
        }
        const std::string_view query = QueryOf(target);
        const std::string uid = QueryValue(query, "uid");
        const std::string token = QueryValue(query, "token");
        BackendPushSockets::SocketId id = 0;
        {
            // Bound under the lock, so a sign-in elsewhere either comes first
            // (and this socket is refused) or finds the socket to replace.
            std::lock_guard lock(_db.Mutex());
            // The query values are put in the shape of action parameters, so sockets and actions
            // share one session check.
            const json params = {{"uid", uid}, {"token", token}};
            try {
                BackendUsers::RequireSession(_db, BackendParams(params));
            } catch (const BackendRefusal& refusal) {
                Platform::Engine::Log::Info("devserver backend: push socket refused " + refusal.Code());
                return nullptr;
            }
            // The socket is registered with the hash of the current token, not the token itself.
            // The send callback is passed without a move because the session below needs it too.
            id =
                _push.Add(uid, BackendUsers::CurrentTokenHash(_db, uid).value_or(""), send, std::move(close));
        }
        Platform::Engine::Log::Info("devserver backend: push socket opened");
        // From here the session's destructor takes care of removing the socket. It is created
        // after the lock's block has ended, since PresenceChanged locks the same mutex.
        auto session = std::make_unique<Session>(*this, id, uid, std::move(send));
        PresenceChanged(uid, true);
        return session;
    } catch (const std::exception& fault) {
        Platform::Engine::Log::Error("devserver backend: push socket failed: " +
                                     ClientLogText::Escape(fault.what(), ClientLogText::MaxFaultLength));
        return nullptr;
    }
}

// Also called from the session's destructor, where an escaping exception would end the process;
// hence noexcept and the catch-all. A failure is logged and the socket opens or closes regardless.
void BackendDevService::PresenceChanged(const std::string& uid, bool opened) noexcept {
    try {
        // Only the first socket of an account coming and its last one going
        // change what friends see.
        if (_push.CountFor(uid) != (opened ? 1u : 0u)) {
            return;
        }
        std::vector<std::string> friends;
        {
            std::lock_guard lock(_db.Mutex());
            BackendDatabase::Transaction transaction(_db);
            // Last seen is stamped both on coming and on going, so after the last socket closes it
            // holds the time of leaving.
            _db.Prepare("UPDATE backend_users SET last_seen = ?2 WHERE uid = ?1")
                .Bind(1, uid)
                .Bind(2, _clock())
                .Run();
            friends = BackendSocialActions::FriendsOf(_db, uid);
            transaction.Commit();
        }
        const std::string frame = BackendPushFrames::UpdateSocial();
        // The friends were copied out under the lock, so frames are sent without holding up other
        // database work.
        for (const std::string& other : friends) {
            _push.SendTo(other, frame);
        }
    } catch (const std::exception& fault) {
        Platform::Engine::Log::Error("devserver backend: presence not recorded: " +
                                     ClientLogText::Escape(fault.what(), ClientLogText::MaxFaultLength));
    } catch (...) {
        Platform::Engine::Log::Error("devserver backend: presence not recorded");
    }
}

}  // namespace Hobnook::DevServer
