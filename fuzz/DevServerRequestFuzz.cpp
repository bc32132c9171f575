// The local server hands every websocket message of its online services, as it came from the
// network, to the world's request reader. The input is a few such messages, one a line, sent by
// two logged-in clients: a line starting "B:" comes from the second, every other line from the
// first. "@A", "@B" and "@C" in a line stand for the users of the first, the second and a third
// client that never speaks; "@L" for the last lobby id an answer named. Whatever the text:
// - the reader returns (nothing escapes it) and everything it sends is a JSON object that is
//   either an answer or an event;
// - a message that is no request (no object, no text "op") is refused as unreadable and sends
//   nothing;
// - a request with an id gets exactly one answer, carrying that id and naming the outcome; one
//   without an id gets none;
// - a refused request sends nothing beyond its answer, so it changed nothing anyone could see;
// - a search that succeeds names at least one lobby (nothing found is NotFound);
// - nobody acts for the third user: a request naming it as the local user is refused, and no
//   packet ever arrives as sent by it;
// - once every client went away, no lobby is left.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "platform/eos/EosWorld.h"
#include "platform/eos/MemoryUserStore.h"
#include "platform/eos/Result.h"

namespace {

using Hobnook::Fuzz::Check;
using nlohmann::json;
using Platform::Eos::EosWorld;
using Platform::Eos::MemoryUserStore;
using Platform::Eos::Result;

struct Client {
    EosWorld::SessionId Session = 0;
    std::string User;
    std::vector<std::string> Received;
};

// Everything the world sent since the last look, per client.
struct Outbox {
    std::vector<std::string> ToA;
    std::vector<std::string> ToB;
    std::vector<std::string> ToC;
};

void OpenClient(EosWorld& world, Client& client) {
    client.Session = world.OpenSession([&client](std::string text) { client.Received.push_back(std::move(text)); });
}

json LastAnswer(const Client& client) {
    return client.Received.empty() ? json() : json::parse(client.Received.back(), nullptr, false);
}

// The device-id login road, as a client of the server walks it.
void LogIn(EosWorld& world, Client& client, const std::string& deviceKey) {
    world.Handle(client.Session, json{{"op", "connect.createDeviceId"}, {"id", 1}, {"deviceKey", deviceKey}}.dump());
    world.Handle(client.Session,
                 json{{"op", "connect.login"}, {"id", 2}, {"credentialType", "device"}, {"deviceKey", deviceKey}}.dump());
    const std::string token = LastAnswer(client).value("continuanceToken", std::string());
    world.Handle(client.Session, json{{"op", "connect.createUser"}, {"id", 3}, {"continuanceToken", token}}.dump());
    client.User = LastAnswer(client).value("localUserId", std::string());
    Check(!client.User.empty(), "a new device logs in");
    client.Received.clear();
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::vector<std::string> Take(Client& client) {
    std::vector<std::string> taken;
    taken.swap(client.Received);
    return taken;
}

// Every message is an object with a text "event" or an answer with a text "result".
std::vector<json> ReadAll(const std::vector<std::string>& texts) {
    std::vector<json> messages;
    for (const std::string& text : texts) {
        json message = json::parse(text, nullptr, false);
        Check(message.is_object(), "every message sent is a JSON object");
        const bool isEvent = message.contains("event") && message["event"].is_string();
        const bool isAnswer = message.contains("reply") && message.contains("result") && message["result"].is_string();
        Check(isEvent != isAnswer, "every message sent is either an event or an answer");
        messages.push_back(std::move(message));
    }
    return messages;
}

bool ActsForALocalUser(const std::string& op) {
    return op.rfind("connect.", 0) != 0 && op.rfind("auth.", 0) != 0;
}

void CheckNothingComesFromThirdUser(const std::vector<json>& messages, const std::string& third) {
    for (const json& message : messages) {
        if (message.value("event", json()) == "p2p.packet") {
            Check(message.value("remoteUserId", json()) != third, "no packet arrives as sent by a user nobody acts for");
        }
    }
}

class Round {
public:
    Round() : _world(_users, EosWorld::CountingIds()) {
        OpenClient(_world, _a);
        OpenClient(_world, _b);
        OpenClient(_world, _c);
        LogIn(_world, _a, "fuzz-device-a");
        LogIn(_world, _b, "fuzz-device-b");
        // Nothing in the input can name this key short of guessing it.
        LogIn(_world, _c, "fuzz-device-c-9f1c44b0a7e2d6358e0b1f7a2c4d9e63");
    }

    void Send(std::string line) {
        Client& from = line.rfind("B:", 0) == 0 ? _b : _a;
        if (&from == &_b) {
            line.erase(0, 2);
        }
        ReplaceAll(line, "@A", _a.User);
        ReplaceAll(line, "@B", _b.User);
        ReplaceAll(line, "@C", _c.User);
        ReplaceAll(line, "@L", _lastLobby);

        const EosWorld::HandledRequest handled = _world.Handle(from.Session, line);
        const std::vector<json> toSender = ReadAll(Take(from));
        std::vector<json> toOthers;
        for (Client* other : {&_a, &_b, &_c}) {
            if (other != &from) {
                for (json& message : ReadAll(Take(*other))) {
                    toOthers.push_back(std::move(message));
                }
            }
        }
        CheckNothingComesFromThirdUser(toSender, _c.User);
        CheckNothingComesFromThirdUser(toOthers, _c.User);
        CheckHandled(line, handled, toSender, toOthers);
    }

    void End() {
        for (Client* client : {&_a, &_b, &_c}) {
            _world.CloseSession(client->Session);
        }
        Check(_world.SessionCount() == 0, "every client's session closes");
        Check(_world.LobbyCount() == 0, "no lobby outlives every client");
    }

private:
    void CheckHandled(const std::string& line, const EosWorld::HandledRequest& handled,
                      const std::vector<json>& toSender, const std::vector<json>& toOthers) {
        const json request = json::parse(line, nullptr, false);
        const bool readable = request.is_object() && request.contains("op") && request["op"].is_string();
        if (!readable) {
            Check(handled.Kind == "unreadable", "a message that is no request is named unreadable");
            Check(handled.Outcome == Result::InvalidParameters, "a message that is no request is refused");
            Check(toSender.empty() && toOthers.empty(), "a message that is no request sends nothing");
            return;
        }
        const std::string op = request["op"].get<std::string>();
        Check(handled.Kind == op, "a request is named by its op");

        const json id = request.value("id", json());
        std::vector<const json*> answers;
        for (const json& message : toSender) {
            if (message.contains("reply")) {
                answers.push_back(&message);
            }
        }
        if (op == "p2p.send" || id.is_null()) {
            Check(answers.empty(), "a packet or a request without an id gets no answer");
        } else {
            Check(answers.size() == 1, "a request with an id gets exactly one answer");
            const json& answer = *answers.front();
            Check(answer["reply"] == id, "an answer carries its request's id");
            Check(answer["result"] == std::string(Platform::Eos::ToString(handled.Outcome)),
                  "an answer names the request's outcome");
            const std::string lobby = answer.value("lobbyId", json()).is_string() ? answer["lobbyId"].get<std::string>()
                                                                                 : std::string();
            if (!lobby.empty()) {
                _lastLobby = lobby;
            }
            if (op == "lobby.search" && handled.Outcome == Result::Success) {
                const json found = answer.value("lobbies", json());
                Check(found.is_array() && !found.empty(), "a search that succeeds finds a lobby");
            }
        }
        if (handled.Outcome != Result::Success) {
            Check(toSender.size() == answers.size() && toOthers.empty(), "a refused request sends nothing but its answer");
        }
        const json local = request.value("localUserId", json());
        if (ActsForALocalUser(op) && local.is_string() && local.get<std::string>() == _c.User) {
            Check(handled.Outcome != Result::Success, "a request for a user of another client is refused");
        }
    }

    MemoryUserStore _users;
    EosWorld _world;
    Client _a;
    Client _b;
    Client _c;
    std::string _lastLobby;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A few messages are enough to build any state the reader can meet.
    constexpr std::size_t MaxMessages = 16;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Round round;
    std::size_t start = 0;
    for (std::size_t count = 0; count < MaxMessages && start <= input.size(); ++count) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        round.Send(std::string(input.substr(start, end - start)));
        start = end + 1;
    }
    round.End();
    return 0;
}
